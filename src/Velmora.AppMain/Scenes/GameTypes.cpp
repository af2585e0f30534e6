/*
 * Fills one registry with the game's component types by calling each presentation area's own
 * registration function once, together with the two from AppMain for the first run and the screen
 * gallery. ApplicationDelegate is the one type registered here directly. Nothing is kept or
 * returned, so the caller's registry holds the whole result. A new component type joins through
 * its area's function, while a new area needs its own call added to this list, or its types stay
 * unknown to the registry.
 */
#include "Velmora.AppMain/Scenes/GameTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "Velmora.AppMain/Application/ApplicationDelegate.h"
#include "Velmora.AppMain/Scenes/FirstRunSceneDelegate.h"
#include "Velmora.AppMain/Scenes/ScreenGallery.h"
#include "Velmora.Presentation/Achievement/AchievementScreens.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectScreens.h"
#include "Velmora.Presentation/Info/InfoTypes.h"
#include "Velmora.Presentation/MusicSelect/MusicSelectTypes.h"
#include "Velmora.Presentation/Play/Effects/EffectsTypes.h"
#include "Velmora.Presentation/Play/Highway/HighwayTypes.h"
#include "Velmora.Presentation/Play/Hud/HudTypes.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneViews.h"
#include "Velmora.Presentation/PlayResult/PlayResultTypes.h"
#include "Velmora.Presentation/Preferences/PreferenceScreens.h"
#include "Velmora.Presentation/Scenes/PlaceholderSceneView.h"
#include "Velmora.Presentation/Transitions/FadeTransition.h"

namespace Velmora::AppMain {

void RegisterGameTypes(Platform::TypeRegistry& registry) {
    registry.Register<ApplicationDelegate>();
    RegisterFirstRunSceneTypes(registry);
    Presentation::RegisterSceneViewTypes(registry);
    Presentation::RegisterTransitionTypes(registry);
    Presentation::RegisterHighwayTypes(registry);
    Presentation::RegisterInfoScreenTypes(registry);
    Presentation::RegisterCharacterSelectTypes(registry);
    Presentation::RegisterPlayResultTypes(registry);
    Presentation::RegisterHudTypes(registry);
    Presentation::RegisterMusicSelectTypes(registry);
    Presentation::RegisterPreferencesTypes(registry);
    Presentation::RegisterAchievementTypes(registry);
    RegisterScreenGalleryTypes(registry);
    Presentation::RegisterPlayEffectsTypes(registry);
    Presentation::RegisterPlaySceneTypes(registry);
}

}  // namespace Velmora::AppMain
