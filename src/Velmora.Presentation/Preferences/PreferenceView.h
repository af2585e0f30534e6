#pragma once

#include <vector>

#include "Foundation/Reactive/EventStream.h"
#include "Foundation/Reactive/Observable.h"
#include "UIKit/UIView.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace Platform

namespace Velmora::Presentation {

// The preferences screen ("UI/Preferences/PreferenceView"): the play settings, the language,
// the side screens, and for desktop players the window, the sound device, the key binding panel
// and the tap timing calibration panel.
class PreferenceView : public Platform::Reflected<PreferenceView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "PreferenceView";
    static void DescribeFields(Platform::FieldTable<PreferenceView>& table);

    Foundation::IObservable<Foundation::Unit>& TapPreviewSe() { return tapPrevieSe; }

    Platform::Text* notesSpeedValueText = nullptr;
    Platform::Text* tapTimingText = nullptr;
    Platform::Slider* tapSEVolSlider = nullptr;
    Platform::Text* tapSEVolText = nullptr;
    Platform::GameObject* japaneseToggle = nullptr;
    Platform::GameObject* chineseToggle = nullptr;
    Platform::GameObject* englishToggle = nullptr;
    Platform::Toggle* cutInOnToggle = nullptr;
    Platform::Toggle* cutInOffToggle = nullptr;
    Platform::Button* tapPreviewButton = nullptr;

    // Desktop settings.
    Platform::Text* windowModeText = nullptr;
    Platform::Text* windowSizeText = nullptr;
    Platform::Text* audioDeviceText = nullptr;

    // The key binding panel: one text per slot, presses of lanes 1 to 6 then their flicks.
    Platform::GameObject* keysPanel = nullptr;
    std::vector<Platform::Text*> keySlotTexts;
    std::vector<Platform::Image*> keySlotBacks;
    Platform::Text* keysMessageText = nullptr;
    Platform::Text* controllerText = nullptr;

    // The calibration panel.
    Platform::GameObject* calibrationPanel = nullptr;
    Platform::Text* calibrationBeatText = nullptr;
    Platform::Text* calibrationResultText = nullptr;
    Platform::Image* calibrationPulse = nullptr;
    Platform::Button* calibrationTapPad = nullptr;
    Platform::Button* calibrationSaveButton = nullptr;

protected:
    void Start() override;

private:
    Foundation::EventStream<Foundation::Unit> tapPrevieSe;
};

}  // namespace Velmora::Presentation
