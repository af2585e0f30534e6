#pragma once

#include <memory>

#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"
#include "Velmora.Presentation/Transitions/SceneTransitioner.h"

namespace Velmora::Presentation {

// The navigation of the first-run scenes. Their screens are stand-ins for now, so "show" only
// marks what is shown; every scene change goes through the transitioner by fade.
class SceneWireFrame {
public:
    SceneWireFrame(std::shared_ptr<SceneTransitioner> transitioner, std::shared_ptr<IApplicationiWireFrame> application)
        : transitioner(std::move(transitioner)), application(std::move(application)) {}

    IApplicationiWireFrame& Application() { return *application; }
    // A scene change is under way: a second tap of the button that asked for it changes nothing.
    bool IsTransiting() const { return transitioner->IsTransiting(); }

protected:
    void FadeTo(const char* scene);
    // Into a play, behind the card of the chosen character.
    void PlayTransitionTo(const char* scene);

    std::shared_ptr<SceneTransitioner> transitioner;
    std::shared_ptr<IApplicationiWireFrame> application;
};

}  // namespace Velmora::Presentation
