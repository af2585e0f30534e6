#pragma once

#include "Platform/Render/Color.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {
class Keyboard;
class LocalizationTable;
class SceneManager;
class SceneOperation;
class TemplateLoader;
}  // namespace Platform

namespace Velmora::Presentation {

// What the page bar needs from the engine to show the pages and change them.
struct GalleryPageBarServices {
    Platform::TemplateLoader& templates;
    Platform::LocalizationTable& localization;
    Platform::SceneManager& scenes;
    Platform::Keyboard& keyboard;
};

// The bar shared by the gallery's pages ("UI/Gallery/PageBar"): one tab ("UI/Gallery/PageTab")
// per row of GalleryPages(), the page of the scene it is in marked, and a click on a tab,
// PageUp/PageDown or the keys 1 to 9 load that page's scene in place of this one. Without
// Bind (a view shown on its own) it stays empty.
class GalleryPageBar : public Platform::Reflected<GalleryPageBar, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "GalleryPageBar";
    static void DescribeFields(Platform::FieldTable<GalleryPageBar>& table);

    void Bind(const GalleryPageBarServices& services);

    // The page shown (-1 when the scene is not one of the pages) and the one asked for, if any.
    int CurrentPage() const { return current_; }
    int RequestedPage() const { return requested_; }
    // Loads the page's scene; the current page, one out of range or a second request while
    // one is loading do nothing.
    void Open(int page);

    Platform::GameObject* tabs = nullptr;
    float spacing = 8.0f;
    Platform::Color currentColor{0.18f, 0.2f, 0.45f, 1.0f};
    Platform::Color otherColor{0.1f, 0.12f, 0.29f, 1.0f};
    Platform::Color currentTextColor = Platform::Color::White();
    Platform::Color otherTextColor{0.6f, 0.64f, 0.85f, 1.0f};

protected:
    void Update() override;

private:
    void OnKey(int key);

    Platform::SceneManager* scenes_ = nullptr;
    int current_ = -1;
    int requested_ = -1;
    std::shared_ptr<const Platform::SceneOperation> loading_;
};

}  // namespace Velmora::Presentation
