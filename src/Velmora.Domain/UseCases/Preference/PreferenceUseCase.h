/*
 * Forwards each preference write to one matching setter of the repository and keeps no values of
 * its own, so the repository stays the single source for reads.
 */
#pragma once

#include <memory>

#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Domain/UseCases/Preference/IPreferenceUseCase.h"

namespace Velmora {

class PreferenceUseCase final : public IPreferenceUseCase {
public:
    // Every method dereferences the repository without a check, so it must not be null.
    explicit PreferenceUseCase(std::shared_ptr<IPreferenceRepository> preferenceRepository)
        : preferenceRepository(std::move(preferenceRepository)) {}

    std::unique_ptr<IPreferences> GetPreferences() const override;
    void SetLanguage(Language lang) override { preferenceRepository->SetLanguage(lang); }
    void UpdateNotesSpeedLevel(float value) override { preferenceRepository->SetNotesSpeedLevel(value); }
    // The value is stored as the tap logic offset, which GetPreferences reads back.
    void UpdateTapTiming(float value) override { preferenceRepository->SetTapLogicOffset(value); }
    void UpdateCutInEnabled(bool value) override { preferenceRepository->SetCutInEnabled(value); }
    // Stored as the tap SE volume.
    void UpdateSEVolume(float value) override { preferenceRepository->SetTapSE_Volume(value); }

private:
    std::shared_ptr<IPreferenceRepository> preferenceRepository;
};

}  // namespace Velmora
