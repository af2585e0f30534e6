#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {
class GameObject;
class TemplateLoader;
}  // namespace Platform

namespace Velmora::Presentation {

class StageView;

// Puts the music stage's background into the stage view and passes the play's combo and fever
// on to it.
class StageViewController {
public:
    // The background of a stage whose master data names a picture rather than a template:
    // this template with the picture on its "Art" layer.
    static constexpr std::string_view PictureBackgroundTemplate = "Play/Stage/StageBackground";

    StageViewController(StageView& view, Platform::TemplateLoader& loader) : view_(view), loader_(loader) {}

    // A template at the path is cloned as it is; anything else is a picture and goes into
    // PictureBackgroundTemplate (a missing one is reported by the picture loader when drawn).
    Platform::GameObject& ShowBackground(std::string_view backgroundAssetPath);
    void Appear(std::function<void()> completion);
    void UpdateComboCount(int count);
    void TriggerFever(bool active);

    StageView& View() const { return view_; }

private:
    StageView& view_;
    Platform::TemplateLoader& loader_;
};

}  // namespace Velmora::Presentation
