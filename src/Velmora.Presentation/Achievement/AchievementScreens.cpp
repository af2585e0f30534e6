/*
 * Assembles the record book screen from the home scene's container, and registers the component
 * types that its views use.
 */
#include "Velmora.Presentation/Achievement/AchievementScreens.h"

#include "Platform/Input/Keyboard.h"
#include "Platform/Scene/TypeRegistry.h"
#include "UIKit/Collection/UICollectionTypes.h"
#include "UIKit/UIViewBundle.h"
#include "Velmora.Presentation/Achievement/MusicStageAchievementCell.h"
#include "Velmora.Presentation/Achievement/MusicStageAchievementViewController.h"
#include "Velmora.Presentation/Assets/LocalizedText.h"
#include "Velmora.Presentation/Home/IHomeSceneWireFrame.h"

namespace Velmora::Presentation {

std::shared_ptr<UIKit::UIViewController<>> MakeMusicStageAchievementViewController(Platform::Container& homeScene) {
    // Done first, so that the path of the views is known to the main bundle before the controller
    // exists.
    UIKit::UIViewBundle::Main().AddRepository("UI/Achievement/AchievementViews");
    auto presenter = std::make_shared<MusicStageAchievementPresenter>(
        homeScene.Resolve<IHomeSceneWireFrame>(), homeScene.Resolve<MusicStageAchievementUseCase>());
    // Looked up with TryResolve, since the screen can do without a keyboard. The controller gets a
    // bare pointer and does not keep the keyboard alive.
    auto keyboard = homeScene.TryResolve<Platform::Keyboard>();
    return std::make_shared<MusicStageAchievementViewController>(presenter, keyboard.get());
}

// Includes UIKit's collection types, so the caller has no need to register them separately for
// this screen.
void RegisterAchievementTypes(Platform::TypeRegistry& registry) {
    UIKit::RegisterUICollectionTypes(registry);
    registry.Register<LocalizedText>();
    registry.Register<AchievementRankStars>();
    registry.Register<MusicStageAchievementCellItem>();
    registry.Register<MusicStageAchievementCell>();
    registry.Register<MusicStageAchievementView>();
}

}  // namespace Velmora::Presentation
