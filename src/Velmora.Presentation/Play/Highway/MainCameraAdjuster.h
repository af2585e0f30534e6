#pragma once

#include "Platform/Animation/AnimationCurve.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Presentation {

// Gives its camera the vertical field of view `curve` has for the screen's height / width.
class MainCameraAdjuster : public Platform::Reflected<MainCameraAdjuster, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "MainCameraAdjuster";
    static void DescribeFields(Platform::FieldTable<MainCameraAdjuster>& table);

    void Adjust();

    Platform::AnimationCurve curve;

protected:
    void OnEnable() override;

private:
    bool adjusted_ = false;
};

}  // namespace Velmora::Presentation
