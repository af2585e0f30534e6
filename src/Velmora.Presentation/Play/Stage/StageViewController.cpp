/*
 * Turns a background path into a game object and hands it to the stage view. A path with a
 * matching ".json" in the loader's folder is cloned as a template; any other is set as the picture
 * of a fixed template's "Art" layer. Combo, fever and appear calls go straight to the same view.
 */
#include "Velmora.Presentation/Play/Stage/StageViewController.h"

#include <fmt/format.h>

#include <stdexcept>

#include "Platform/Render3D/Sprite3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Velmora.Presentation/Play/Stage/StageView.h"

namespace Velmora::Presentation {

Platform::GameObject& StageViewController::ShowBackground(std::string_view backgroundAssetPath) {
    if (loader_.Folder().Exists(fmt::format("{}.json", backgroundAssetPath)))
        return view_.AddBackground(loader_.Instantiate(backgroundAssetPath));
    auto background = loader_.Instantiate(PictureBackgroundTemplate);
    Platform::GameObject* art = background->Find("Art");
    auto* sprite = art != nullptr ? art->GetComponent<Platform::Sprite3D>() : nullptr;
    // Thrown before AddBackground, so a template without the layer leaves the stage view
    // unchanged.
    if (sprite == nullptr)
        throw std::runtime_error(
            fmt::format("{}: no Sprite3D \"Art\" to show {} on", PictureBackgroundTemplate, backgroundAssetPath));
    sprite->picture = std::string(backgroundAssetPath);
    return view_.AddBackground(std::move(background));
}

void StageViewController::Appear(std::function<void()> completion) {
    view_.Appear(std::move(completion));
}

void StageViewController::UpdateComboCount(int count) {
    view_.UpdateCombo(count);
}

void StageViewController::TriggerFever(bool active) {
    view_.SwitchFever(active);
}

}  // namespace Velmora::Presentation
