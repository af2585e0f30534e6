#pragma once

#include <memory>
#include <vector>

#include "Velmora.Domain/UseCases/MusicSelect/MusicSelectItems.h"
#include "Velmora.Presentation/Home/HomeViewModel.h"

namespace Velmora::Presentation {

// What the music select screen asks of the home scene: its data, the selection it holds, and
// where its buttons lead. The screen tells the stage and the variant before it asks for the
// variants or starts a play.
class IMusicSelectViewDelegate {
public:
    virtual ~IMusicSelectViewDelegate() = default;
    virtual std::shared_ptr<const IHomeViewModel> GetHomeViewModel() = 0;
    virtual void OnPlayStart() = 0;
    virtual void OnShowOption() = 0;
    virtual void OnCharacterSelect() = 0;
    virtual void OnOpenQuillmoor() = 0;
    virtual void OnUserRank() = 0;
    virtual MusicStageVariantSelectItem GetDefaultSelectedStageVariant() = 0;
    virtual std::vector<MusicStageVariantSelectItem> GetStageVariantSelectItemViewModels() = 0;
    virtual void SelectMusicStage(const MusicStageSelectItem& item) = 0;
    virtual void SelectMusicStageVariant(const MusicStageVariantSelectItem& item) = 0;
};

}  // namespace Velmora::Presentation
