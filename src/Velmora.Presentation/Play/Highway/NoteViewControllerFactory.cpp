/*
 * Builds a note's controller between its lane's two points. The controller keeps a reference to
 * this factory's motion_, so the factory must outlive all the controllers it makes.
 */
#include "Velmora.Presentation/Play/Highway/NoteViewControllerFactory.h"

#include "Velmora.Presentation/Play/Highway/ScoreView.h"

namespace Velmora::Presentation {

std::unique_ptr<NoteViewController> NoteViewControllerFactory::Create(const INoteViewModel& noteViewModel) const {
    const int lane = noteViewModel.Lane();
    return std::make_unique<NoteViewController>(noteViewModel, motion_, scoreViewTransform_.NoteStartPoint(lane),
                                                scoreViewTransform_.NoteEndPoint(lane));
}

}  // namespace Velmora::Presentation
