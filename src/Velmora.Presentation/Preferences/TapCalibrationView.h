#pragma once

#include "Foundation/Reactive/EventStream.h"
#include "Foundation/Reactive/Observable.h"
#include "Platform/Input/PointerEvents.h"
#include "Platform/Scene/Component.h"
#include "UIKit/UIView.h"

namespace Platform {
class Button;
class Image;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

// The calibration's tap area: it hears the press itself (a click would come at the release), and
// it is no focusable control, so Space taps through the keyboard only once.
class TapPad : public Platform::Reflected<TapPad, Platform::Component>, public Platform::IPointerDownHandler {
public:
    static constexpr std::string_view TypeName = "TapPad";
    // The press's time on the loop clock.
    Foundation::IObservable<double>& Pressed() { return pressed_; }
    void OnPointerDown(Platform::PointerEventData& event) override { pressed_.OnNext(event.time); }

private:
    Foundation::EventStream<double> pressed_;
};

// The tap timing calibration ("UI/Preferences/TapCalibrationView"), presented over the
// preferences: a pulse with every click, the beat count, the estimate, start and save.
class TapCalibrationView : public Platform::Reflected<TapCalibrationView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "TapCalibrationView";
    static void DescribeFields(Platform::FieldTable<TapCalibrationView>& table);

    Foundation::IObservable<Foundation::Unit>& Frame() { return frame_; }

    Platform::Text* beatText = nullptr;
    Platform::Text* resultText = nullptr;
    Platform::Image* pulse = nullptr;
    TapPad* tapPad = nullptr;
    Platform::Button* startButton = nullptr;
    Platform::Button* saveButton = nullptr;

protected:
    void Update() override { frame_.OnNext(); }

private:
    Foundation::EventStream<Foundation::Unit> frame_;
};

}  // namespace Velmora::Presentation
