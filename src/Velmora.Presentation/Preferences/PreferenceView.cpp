/*
 * Pairs the screen's widget members with names and turns clicks on the preview button into a
 * stream. DescribeFields supplies the name table, and Start connects the button once the widget
 * pointers are there to be checked. From then on a click goes from the button through tapPrevieSe
 * to whoever subscribed to TapPreviewSe(). The view itself plays no sound and changes no setting.
 */
#include "Velmora.Presentation/Preferences/PreferenceView.h"

#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"

namespace Velmora::Presentation {

// Each entry ties a string to a pointer to member, so a renamed member keeps its binding as long
// as its string stays the same. The two key slot lists are registered through the same call as the
// single widgets.
void PreferenceView::DescribeFields(Platform::FieldTable<PreferenceView>& t) {
    t.Field("notesSpeedValueText", &PreferenceView::notesSpeedValueText)
        .Field("tapTimingText", &PreferenceView::tapTimingText)
        .Field("tapSEVolSlider", &PreferenceView::tapSEVolSlider)
        .Field("tapSEVolText", &PreferenceView::tapSEVolText)
        .Field("japaneseToggle", &PreferenceView::japaneseToggle)
        .Field("chineseToggle", &PreferenceView::chineseToggle)
        .Field("englishToggle", &PreferenceView::englishToggle)
        .Field("cutInOnToggle", &PreferenceView::cutInOnToggle)
        .Field("cutInOffToggle", &PreferenceView::cutInOffToggle)
        .Field("tapPreviewButton", &PreferenceView::tapPreviewButton)
        .Field("windowModeText", &PreferenceView::windowModeText)
        .Field("windowSizeText", &PreferenceView::windowSizeText)
        .Field("audioDeviceText", &PreferenceView::audioDeviceText)
        .Field("keysPanel", &PreferenceView::keysPanel)
        .Field("keySlotTexts", &PreferenceView::keySlotTexts)
        .Field("keySlotBacks", &PreferenceView::keySlotBacks)
        .Field("keysMessageText", &PreferenceView::keysMessageText)
        .Field("controllerText", &PreferenceView::controllerText)
        .Field("calibrationPanel", &PreferenceView::calibrationPanel)
        .Field("calibrationBeatText", &PreferenceView::calibrationBeatText)
        .Field("calibrationResultText", &PreferenceView::calibrationResultText)
        .Field("calibrationPulse", &PreferenceView::calibrationPulse)
        .Field("calibrationTapPad", &PreferenceView::calibrationTapPad)
        .Field("calibrationSaveButton", &PreferenceView::calibrationSaveButton);
}

void PreferenceView::Start() {
    UIView::Start();
    // A screen without this button still starts; its stream then stays silent. Subscribers may
    // come before or after Start, because the stream exists from construction.
    if (tapPreviewButton != nullptr) {
        Subscriptions() +=
            tapPreviewButton->OnClick().Subscribe([this](const Foundation::Unit&) { tapPrevieSe.OnNext(); });
    }
}

}  // namespace Velmora::Presentation
