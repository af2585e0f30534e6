/*
 * Makes the highway's component classes and its settings class known to the type registry, one
 * call per class.
 */
#include "Velmora.Presentation/Play/Highway/HighwayTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "Velmora.Presentation/Play/Highway/CustomLineRenderer.h"
#include "Velmora.Presentation/Play/Highway/MainCameraAdjuster.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/NoteLinkView.h"
#include "Velmora.Presentation/Play/Highway/NoteView.h"
#include "Velmora.Presentation/Play/Highway/NoteZScaling.h"
#include "Velmora.Presentation/Play/Highway/NotesCamera.h"
#include "Velmora.Presentation/Play/Highway/NotesCameraAdjuster.h"
#include "Velmora.Presentation/Play/Highway/ScoreView.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewSettings.h"

namespace Velmora::Presentation {

// A new highway component needs both its header among the includes above and a line here. Register
// takes the class as a template argument, so the forward declaration that serves elsewhere in the
// highway's headers would not be enough.
void RegisterHighwayTypes(Platform::TypeRegistry& registry) {
    registry.Register<NoteView>();
    registry.Register<CustomLineRenderer>();
    registry.Register<NoteGroupView>();
    registry.Register<NoteLinkView>();
    registry.Register<ScoreView>();
    registry.Register<NotesCamera>();
    registry.Register<NotesCameraAdjuster>();
    registry.Register<MainCameraAdjuster>();
    registry.Register<NoteZScaling>();
    registry.Register<ScoreViewSettings>();
}

}  // namespace Velmora::Presentation
