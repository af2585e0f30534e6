/*
 * Gives the template and settings loaders a small set of types to decode JSON into. Each class
 * pairs its JSON field names with the members they fill, and one shared registry holds these
 * classes together with the engine's scene types.
 */
#pragma once

// Component and settings types that the template fuzz targets register: one of each kind of
// field (text, number, colour, small integer, reference to a component or an object, list).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Scene/RectTransform.h"
#include "Platform/Templates/TemplateLoader.h"

namespace TemplateFuzz {

class Label : public Platform::Reflected<Label, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "Label";
    static void DescribeFields(Platform::FieldTable<Label>& t) {
        t.Field("text", &Label::text);
        t.Field("size", &Label::size);
        t.Field("color", &Label::color);
        t.Field("count", &Label::count);
    }
    std::string text;
    float size = 0;
    glm::vec4 color{1.0F};
    std::uint8_t count = 0;
};

class Button : public Platform::Reflected<Button, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "Button";
    static void DescribeFields(Platform::FieldTable<Button>& t) {
        t.Field("label", &Button::label);
        t.Field("target", &Button::target);
        t.Field("steps", &Button::steps);
    }
    // References start null. In the JSON a reference is a text: the "UI/Button" template in
    // template_loading.cpp has "label": "a" beside a child named "a" that carries a Label.
    Label* label = nullptr;
    Platform::GameObject* target = nullptr;
    std::vector<int> steps;
};

class Tuning : public Platform::Reflected<Tuning, Platform::SettingsAsset> {
public:
    static constexpr std::string_view TypeName = "Tuning";
    static void DescribeFields(Platform::FieldTable<Tuning>& t) { t.Field("speed", &Tuning::speed); }
    double speed = 0;
};

// The registry is built on the first call and the same one is returned after that. As the function
// is inline, source files that include this header share that one object.
inline Platform::TypeRegistry& Registry() {
    static Platform::TypeRegistry registry = [] {
        Platform::TypeRegistry r;
        Platform::RegisterSceneTypes(r);
        r.Register<Label>();
        r.Register<Button>();
        r.Register<Tuning>();
        return r;
    }();
    return registry;
}

}  // namespace TemplateFuzz
