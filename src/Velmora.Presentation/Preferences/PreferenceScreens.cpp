/*
 * Assembles the preferences screen from the services in the home scene's container, and registers
 * the component types of its views. What is fetched with Resolve is needed in every case, while
 * what is fetched with TryResolve may be missing. A missing service leaves its part of the
 * presenter or of PreferenceDesktop unset, and the screen is still made.
 */
#include "Velmora.Presentation/Preferences/PreferenceScreens.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Services/PreferenceStore.h"
#include "UIKit/UIViewBundle.h"
#include "Velmora.Domain/UseCases/Preference/IPreferenceUseCase.h"
#include "Velmora.Presentation/Assets/LocalizedText.h"
#include "Velmora.Presentation/Audio/IBGMPlayable.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/Home/IHomeSceneWireFrame.h"
#include "Velmora.Presentation/Play/Input/KeyBindingPreference.h"
#include "Velmora.Presentation/Preferences/KeyBindingsViewController.h"
#include "Velmora.Presentation/Preferences/PreferenceLayout.h"
#include "Velmora.Presentation/Preferences/PreferencePresenter.h"
#include "Velmora.Presentation/Preferences/PreferenceViewController.h"
#include "Velmora.Presentation/Preferences/SdlWindowControl.h"
#include "Velmora.Presentation/Preferences/TapCalibrationViewController.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"

namespace Velmora::Presentation {

namespace {
constexpr std::string_view kViews = "UI/Preferences/PreferenceViews";
}

std::shared_ptr<UIKit::UIViewController<>> MakePreferenceViewController(Platform::Container& homeScene) {
    UIKit::UIViewBundle::Main().AddRepository(kViews);
    auto application = homeScene.TryResolve<Platform::Application>();
    PreferencePresenter::UrlOpener openUrl;
    // Without an Application the opener stays empty, and the presenter then logs a warning instead
    // of calling it. The lambda keeps its own copy of the pointer for the calls that come later.
    if (application) {
        openUrl = [application](std::string_view url) { return application->OpenUrl(url); };
    }
    auto presenter = std::make_shared<PreferencePresenter>(
        homeScene.Resolve<IPreferenceUseCase>(), homeScene.Resolve<IHomeSceneWireFrame>(),
        homeScene.Resolve<IApplicationiWireFrame>(), homeScene.TryResolve<IBGMPlayable>(), std::move(openUrl));

    PreferenceDesktop desktop;
    // The key bindings and the settings work on the same store. DesktopSettings keeps a plain
    // reference to it, so the store has to outlive the settings.
    if (auto store = homeScene.TryResolve<Platform::PreferenceStore>()) {
        desktop.store = store;
        desktop.keyBindings = std::make_shared<KeyBindingPreference>(*store);
        desktop.settings = std::make_shared<DesktopSettings>(*store);
    }
    if (auto renderer = homeScene.TryResolve<Platform::UIRenderer>()) {
        desktop.window = std::make_shared<SdlWindowControl>(renderer->Device().Window());
    }
    desktop.audioDevices = AudioOutputDeviceNames();
    // The keyboard and the clock are handed over as raw pointers, which keep nothing alive: both
    // objects have to outlast the controller that uses them.
    if (auto keyboard = homeScene.TryResolve<Platform::Keyboard>()) desktop.keyboard = keyboard.get();
    if (auto loop = homeScene.TryResolve<Platform::FrameLoop>()) desktop.clock = &loop->Clock();
    return std::make_shared<PreferenceViewController>(presenter, homeScene.TryResolve<ISEPlayable>(),
                                                      std::move(desktop));
}

// A new component type for the preferences templates belongs in this list, and registration has to
// come before a template that uses it is built.
void RegisterPreferencesTypes(Platform::TypeRegistry& registry) {
    registry.Register<LocalizedText>();
    registry.Register<PreferenceLayout>();
    registry.Register<PreferenceView>();
    registry.Register<KeyBindingsView>();
    registry.Register<TapPad>();
    registry.Register<TapCalibrationView>();
}

}  // namespace Velmora::Presentation
