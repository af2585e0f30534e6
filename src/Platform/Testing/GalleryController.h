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

// Drives the platform gallery ("UI/Gallery/GalleryView"): every control reports what it did
// in the status line, the slider moves the gauges, the list reports its position. Its parts
// are wired by the template; the buttons are bound to its actions by name.
class GalleryController : public Reflected<GalleryController, Component> {
public:
    static constexpr std::string_view TypeName = "GalleryController";
    static void DescribeFields(FieldTable<GalleryController>& table);

    // Escape shows what a screen would do with the back key.
    void ListenTo(Keyboard& keyboard);

    Text* status = nullptr;
    Slider* speedSlider = nullptr;
    Text* speedValue = nullptr;
    Image* gauge = nullptr;
    Image* meter = nullptr;
    Image* ring = nullptr;
    Text* ringValue = nullptr;
    Toggle* tapSound = nullptr;
    Toggle* cutIn = nullptr;
    ScrollRect* stageList = nullptr;
    GameObject* stageRows = nullptr;
    Text* listPosition = nullptr;

protected:
    void Start() override;

private:
    void Say(std::string message);
    void ShowSpeed(float value);

    int plays_ = 0;
    ActionMap actions_;
};

void RegisterGalleryTypes(TypeRegistry& registry);

}  // namespace Platform
