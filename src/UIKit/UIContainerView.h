#pragma once

#include <memory>
#include <string_view>

#include "Foundation/Log/Log.h"
#include "Platform/Scene/FieldTable.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "UIKit/UIComponent.h"

namespace UIKit {

// Shows a copy of a view template inside itself, made when the container wakes (or when the
// content is first asked for). A template may carry its content already made.
template <class T>
class UIContainerViewBase : public Platform::Reflected<UIContainerViewBase<T>, UIComponent> {
public:
    static constexpr std::string_view TypeName = "UIContainerViewBase";
    static void DescribeFields(Platform::FieldTable<UIContainerViewBase>& table) {
        table.Field("contentInstance", &UIContainerViewBase::contentInstance)
            .Field("contentFit", &UIContainerViewBase::contentFit);
    }

    // Null when there is no template to make it from.
    T* Content() {
        if (contentInstance == nullptr) {
            Instantiate();
        }
        return contentInstance;
    }

    T* contentInstance = nullptr;
    // Stretches the content over the whole container.
    bool contentFit = false;

protected:
    virtual const T* LoadViewTemplate() const { return nullptr; }

    void Awake() override {
        if (contentInstance == nullptr) {
            Instantiate();
        }
    }

private:
    void Instantiate() {
        const T* source = LoadViewTemplate();
        if (source == nullptr) {
            Foundation::Log::Warning("{} : content template is not attached.", this->Owner().Name());
            return;
        }
        std::unique_ptr<Platform::GameObject> copy = source->Owner().Clone();
        copy->SetActive(true);
        Platform::GameObject& placed = this->Owner().AddChild(std::move(copy));
        contentInstance = FindSameComponent(*source, placed);
        if (contentFit) {
            if (Platform::RectTransform* rect = placed.GetRectTransform()) {
                rect->SetAnchorMin({0.0f, 0.0f});
                rect->SetAnchorMax({1.0f, 1.0f});
                rect->SetSizeDelta({0.0f, 0.0f});
                rect->SetAnchoredPosition({0.0f, 0.0f});
            }
        }
    }

    // The copy's component of the template's own type (the object may carry several T).
    static T* FindSameComponent(const T& source, Platform::GameObject& copy) {
        for (T* candidate : copy.template GetComponents<T>()) {
            if (&candidate->Type() == &source.Type()) {
                return candidate;
            }
        }
        return copy.template GetComponent<T>();
    }
};

class UIContainerView : public Platform::Reflected<UIContainerView, UIContainerViewBase<UIComponent>> {
public:
    static constexpr std::string_view TypeName = "UIContainerView";
    static void DescribeFields(Platform::FieldTable<UIContainerView>& table) {
        table.Field("content", &UIContainerView::content);
    }

    using UIContainerViewBase::Content;
    // The content as a U; null when it is none or not a U.
    template <class U>
    U* Content() {
        return dynamic_cast<U*>(Content());
    }

    // The template, a path inside the container's own template.
    UIComponent* content = nullptr;

protected:
    const UIComponent* LoadViewTemplate() const override { return content; }
};

}  // namespace UIKit
