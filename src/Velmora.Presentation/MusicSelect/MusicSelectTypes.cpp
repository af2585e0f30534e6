/*
 * Registers the component classes this screen uses, the small text and icon helpers first and
 * MusicSelectView last, with one call per class.
 */
#include "Velmora.Presentation/MusicSelect/MusicSelectTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "Velmora.Presentation/Assets/LocalizedText.h"
#include "Velmora.Presentation/MusicSelect/FitText.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionCell.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionDetailView.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionView.h"
#include "Velmora.Presentation/MusicSelect/MusicSelectView.h"
#include "Velmora.Presentation/MusicSelect/PortraitLayout.h"
#include "Velmora.Presentation/MusicSelect/RankStarIcon.h"

namespace Velmora::Presentation {

void RegisterMusicSelectTypes(Platform::TypeRegistry& registry) {
    registry.Register<RankStarIcon>();
    registry.Register<FitText>();
    registry.Register<LocalizedText>();
    registry.Register<PortraitLayout>();
    // MusicCollectionDetailView.h only forward-declares this class, so its definition has to
    // arrive through one of the other headers included above; removing an include that looks
    // unneeded may break this line.
    registry.Register<DifficultyToggleImage>();
    registry.Register<MusicCollectionCell>();
    registry.Register<MusicCollectionDetailView>();
    registry.Register<MusicCollectionView>();
    registry.Register<MusicSelectView>();
}

}  // namespace Velmora::Presentation
