#pragma once

#include <functional>

#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Services/PreferenceStore.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/UIKitTypes.h"
#include "Velmora.AppMain/Composition/ApplicationInstaller.h"
#include "Velmora.AppMain/Scenes/GameTypes.h"
#include "Velmora.AppMain/Scenes/SceneInstallers.h"
#include "support/ScratchDirectory.h"

namespace Velmora::AppMain::Testing {

// The play preview as `velmora --scene PlayPreview` runs it: the application composed in the
// engine's scope over the shipped resources and a scratch data directory, the scene loaded
// through the scene manager with the game's composition roots. `preferences` may store the
// player's settings before the scene starts.
struct PlayPreviewHost {
    explicit PlayPreviewHost(Platform::PixelSize size = {1280, 720},
                             const std::function<void(Platform::PreferenceStore&)>& preferences = {})
        : host(size) {
        auto& types = Platform::TypeRegistry::Default();
        Platform::RegisterRenderTypes(types);
        Platform::RegisterRender3DTypes(types);
        Platform::RegisterUITypes(types);
        Platform::RegisterAnimationTypes(types);
        UIKit::RegisterUIKitTypes(types);
        RegisterGameTypes(types);
        ApplicationOptions options;
        options.dataDirectory = scratch.Path() / "data";
        options.preferencesDirectory = scratch.Path() / "config";
        options.resources = Platform::ResourceFolder::DefaultRoot();
        options.deviceLanguage = [] { return Platform::SystemLanguage::English; };
        InstallApplication(host.GetEngine().ApplicationScope(), options);
        if (preferences) preferences(*host.GetEngine().ApplicationScope().Resolve<Platform::PreferenceStore>());
        RegisterSceneInstallers(host.GetEngine().Scenes(), {host.Keys(), {}});
        host.LoadScene("PlayPreview");
    }

    Velmora::Testing::ScratchDirectory scratch;
    Platform::HeadlessHost host;
};

}  // namespace Velmora::AppMain::Testing
