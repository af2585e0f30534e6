#pragma once

#include <vector>

#include "Platform/Render/Color.h"
#include "UIKit/UIView.h"

namespace Platform {
class Image;
}

namespace Velmora::Presentation {

class HudParticles;

// The fever chance gauge, shown while the chance is open: Perfect judgements fill it, and once
// the fever is secured it makes way for the "ready" label.
class FeverChanceView : public Platform::Reflected<FeverChanceView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "FeverChanceView";
    static void DescribeFields(Platform::FieldTable<FeverChanceView>& table);

    void ShowRate(float rate, bool increased);
    void ShowTriggered(bool triggered);
    // The gradient's colour at t (0 … 1), its stops evenly spaced.
    Platform::Color GradientAt(float t) const;

    Platform::GameObject* sliderView = nullptr;
    Platform::Image* feverSlider = nullptr;
    Platform::GameObject* allReadyLabel = nullptr;
    std::vector<Platform::Color> feverBarColorGradient;
    Platform::Image* feverBarImage = nullptr;
    HudParticles* feverGaugeIncrease = nullptr;
    Platform::GameObject* feverChanceObject = nullptr;
    Platform::GameObject* feverMaxObject = nullptr;
};

// The fever banner; its template carries the "appear" animation.
class FeverEntryView : public Platform::Reflected<FeverEntryView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "FeverEntryView";
};

}  // namespace Velmora::Presentation
