/*
 * Stands between the portrait screen and the rest of the program: it looks a variant up in the
 * master data, and hands the way back to the wireframe.
 */
#pragma once

#include <memory>

#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Presentation/CharacterSelect/ICharacterSelectViewDelegate.h"
#include "Velmora.Presentation/CharacterSelect/ICharacterSelectWireFrame.h"

namespace Velmora::Presentation {

class CharacterPortraitPresenter final : public ICharacterPortraitViewDelegate {
public:
    // The parameters share the members' names; in a constructor body these names would mean the
    // moved-from parameters.
    CharacterPortraitPresenter(std::shared_ptr<const IMasterRepository> masterRepository,
                               std::shared_ptr<ICharacterPortraitWireFrame> wireFrame)
        : masterRepository(std::move(masterRepository)), wireFrame(std::move(wireFrame)) {}

    // Throws for an id the master data does not have.
    CharacterPortraitViewModel GetPortraitViewModel(int mstCharVariantId) override;
    void Return() override { wireFrame->Back(); }

private:
    std::shared_ptr<const IMasterRepository> masterRepository;
    std::shared_ptr<ICharacterPortraitWireFrame> wireFrame;
};

}  // namespace Velmora::Presentation
