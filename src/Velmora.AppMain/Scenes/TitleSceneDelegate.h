#pragma once

#include <memory>

#include "Velmora.AppMain/Scenes/FirstRunSceneDelegate.h"
#include "Velmora.Presentation/Scenes/TitlePresenter.h"
#include "Velmora.Presentation/Scenes/TitleSceneWireFrame.h"

namespace Velmora::AppMain {

class TitleSceneDelegate final : public Platform::Reflected<TitleSceneDelegate, FirstRunSceneDelegate> {
public:
    static constexpr std::string_view TypeName = "TitleSceneDelegate";

    void Inject(std::shared_ptr<Presentation::TitleSceneWireFrame> wireFrame,
                std::shared_ptr<Presentation::TitlePresenter> presenter);
    void Initialize() override;
    void OnEscape() override { wireFrame_->Back(); }

private:
    std::shared_ptr<Presentation::TitleSceneWireFrame> wireFrame_;
    std::shared_ptr<Presentation::TitlePresenter> presenter_;
};

}  // namespace Velmora::AppMain
