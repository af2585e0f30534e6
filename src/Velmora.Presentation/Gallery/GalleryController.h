#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/UI/ActionMap.h"

namespace Platform {
class Text;
class Image;
class Slider;
class Toggle;
class ScrollRect;
class Keyboard;
class TypeRegistry;
}  // namespace Platform

namespace Velmora::Presentation {

// Drives the platform gallery ("UI/Gallery/GalleryView"): every control reports what it did
// in the status line, the slider moves the gauges, the list reports its position. Its parts
// are wired by the template; the buttons are bound to its actions by name.
class GalleryController : public Platform::Reflected<GalleryController, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "GalleryController";
    static void DescribeFields(Platform::FieldTable<GalleryController>& table);

    // Escape shows what a screen would do with the back key.
    void ListenTo(Platform::Keyboard& keyboard);

    Platform::Text* status = nullptr;
    Platform::Slider* speedSlider = nullptr;
    Platform::Text* speedValue = nullptr;
    Platform::Image* gauge = nullptr;
    Platform::Image* meter = nullptr;
    Platform::Image* ring = nullptr;
    Platform::Text* ringValue = nullptr;
    Platform::Toggle* tapSound = nullptr;
    Platform::Toggle* cutIn = nullptr;
    Platform::ScrollRect* stageList = nullptr;
    Platform::GameObject* stageRows = nullptr;
    Platform::Text* listPosition = nullptr;

protected:
    void Start() override;

private:
    void Say(std::string message);
    void ShowSpeed(float value);

    int plays_ = 0;
    Platform::ActionMap actions_;
};

void RegisterGalleryTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
