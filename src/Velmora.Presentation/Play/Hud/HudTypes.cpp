/*
 * Hands the HUD's component types to the registry in one call, for the templates that use them, so
 * it belongs before AttachPlayHud instantiates the HUD's template. AttachPlayHud then looks in the
 * result for the life bar, score, rank gauge and combo views, and throws if one is not there.
 * HudOverlayWarmUp is not in the list because it is added in code, with AddComponent, and not by a
 * template.
 */
#include "Velmora.Presentation/Play/Hud/HudTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "Velmora.Presentation/Play/Hud/ComboView.h"
#include "Velmora.Presentation/Play/Hud/CutinView.h"
#include "Velmora.Presentation/Play/Hud/FeverChanceView.h"
#include "Velmora.Presentation/Play/Hud/GameScoreRankView.h"
#include "Velmora.Presentation/Play/Hud/GameScoreView.h"
#include "Velmora.Presentation/Play/Hud/HPRecoveryLabel.h"
#include "Velmora.Presentation/Play/Hud/HitPointView.h"
#include "Velmora.Presentation/Play/Hud/HudDigits.h"
#include "Velmora.Presentation/Play/Hud/HudLocalizedText.h"
#include "Velmora.Presentation/Play/Hud/HudParticles.h"
#include "Velmora.Presentation/Play/Hud/HudViewAnimator.h"

namespace Velmora::Presentation {

void RegisterHudTypes(Platform::TypeRegistry& registry) {
    registry.Register<HudParticles>();
    registry.Register<HudDigits>();
    registry.Register<ComboView>();
    registry.Register<HitPointView>();
    registry.Register<GameScoreView>();
    registry.Register<GameScoreRankView>();
    registry.Register<FeverChanceView>();
    registry.Register<FeverEntryView>();
    registry.Register<CharacterCutinGraphic>();
    registry.Register<CutinView>();
    registry.Register<HPRecoveryLabel>();
    registry.Register<HudLocalizedText>();
    registry.Register<HudViewAnimator>();
}

}  // namespace Velmora::Presentation
