/*
 * Registers the components of the play effects and the stage with the type registry it is given,
 * keeping no state of its own. A component added to this group needs both its header above and its
 * own Register line below.
 */
#include "Velmora.Presentation/Play/Effects/EffectsTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "Velmora.Presentation/Play/Effects/EffectTrigger.h"
#include "Velmora.Presentation/Play/Effects/LaneEffectView.h"
#include "Velmora.Presentation/Play/Effects/LaneEffects.h"
#include "Velmora.Presentation/Play/Effects/NoteEffectPool.h"
#include "Velmora.Presentation/Play/Effects/NoteParticleEffectView.h"
#include "Velmora.Presentation/Play/Effects/NoteResultView.h"
#include "Velmora.Presentation/Play/Stage/ComboChangeAnimatorView.h"
#include "Velmora.Presentation/Play/Stage/FeverChangeView.h"
#include "Velmora.Presentation/Play/Stage/StageView.h"

namespace Velmora::Presentation {

// EffectTrigger shows the shape of a type registered here: a Reflected component with a TypeName
// and a DescribeFields that lists its fields by name.
void RegisterPlayEffectsTypes(Platform::TypeRegistry& registry) {
    registry.Register<NoteEffectPool>();
    registry.Register<NoteParticleEffectView>();
    registry.Register<LaneEffectView>();
    registry.Register<LaneEffects>();
    registry.Register<EffectTrigger>();
    registry.Register<NoteResultView>();
    registry.Register<StageView>();
    registry.Register<FeverChangeView>();
    registry.Register<ComboChangeAnimatorView>();
}

}  // namespace Velmora::Presentation
