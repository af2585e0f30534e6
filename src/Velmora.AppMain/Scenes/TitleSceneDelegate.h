/*
 * Declares the component that the title's installer finds on a root object, fills through Inject
 * and then initialises.
 */
#pragma once

#include <memory>

#include "Velmora.Presentation/Audio/IBGMPlayable.h"
#include "Velmora.Presentation/Scenes/SceneDelegate.h"
#include "Velmora.Presentation/Scenes/TitleSceneWireFrame.h"

namespace Velmora::AppMain {

// On the title scene's canvas: shows the title and starts the menus' music.
class TitleSceneDelegate final : public Platform::Reflected<TitleSceneDelegate, Presentation::SceneDelegate> {
public:
    static constexpr std::string_view TypeName = "TitleSceneDelegate";

    void Inject(std::shared_ptr<Presentation::TitleSceneWireFrame> wireFrame,
                std::shared_ptr<Presentation::IBGMPlayable> bgm);
    void Initialize() override;
    // StartDelegate injects before it connects the keyboard, so the wire frame is set by the time
    // a key can arrive.
    void OnEscape() override { wireFrame_->Back(); }

private:
    std::shared_ptr<Presentation::TitleSceneWireFrame> wireFrame_;
    std::shared_ptr<Presentation::IBGMPlayable> bgm_;
};

}  // namespace Velmora::AppMain
