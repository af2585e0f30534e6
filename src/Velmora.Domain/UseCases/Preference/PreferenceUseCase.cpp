/*
 * Builds a new Preferences object, owned by the caller, from five values read from the repository
 * at the time of the call.
 */
#include "Velmora.Domain/UseCases/Preference/PreferenceUseCase.h"

#include "Velmora.Domain/Entities/Preferences.h"

namespace Velmora {

std::unique_ptr<IPreferences> PreferenceUseCase::GetPreferences() const {
    const auto& p = *preferenceRepository;
    return std::make_unique<Preferences>(p.NotesSpeedLevel(), p.TapLogicOffset(), p.Language(), p.CutInEnabled(),
                                         p.TapSE_Volume());
}

}  // namespace Velmora
