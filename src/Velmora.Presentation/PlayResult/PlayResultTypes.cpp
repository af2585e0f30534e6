/*
 * Hands the type registry the number text, the localized text and the four result views, so that
 * templates can use them as components. Nothing is created here; the registry is changed once per
 * call.
 */
#include "Velmora.Presentation/PlayResult/PlayResultTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "Velmora.Presentation/Assets/LocalizedText.h"
#include "Velmora.Presentation/PlayResult/AnimatableNumberText.h"
#include "Velmora.Presentation/PlayResult/PlayResultNoticeViews.h"
#include "Velmora.Presentation/PlayResult/PlayResultView.h"

namespace Velmora::Presentation {

void RegisterPlayResultTypes(Platform::TypeRegistry& registry) {
    registry.Register<AnimatableNumberText>();
    registry.Register<LocalizedText>();
    registry.Register<PlayResultView>();
    registry.Register<PlayResultCharacterUnlockView>();
    registry.Register<PlayResultStageUnlockView>();
    registry.Register<PlayResultUnitCompleteView>();
}

}  // namespace Velmora::Presentation
