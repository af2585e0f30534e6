#pragma once

#include "Platform/Inject/Container.h"

namespace Velmora::AppMain {

// What the play shows beside the highway and the play view until the heads-up display and the
// hit effects land: IComboOutput, IFeverOutput, ISkillPresenter and INoteEffectSource that do
// nothing, and the play view's plain judgement label as the INoteResultPresenter. All of them in
// this one place, to be replaced by the real presenters.
void BindPlayOutputStandIns(Platform::Container& scene);

}  // namespace Velmora::AppMain
