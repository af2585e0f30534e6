/*
 * Answers the language question by asking the preference repository on each call, so a changed
 * preference shows at the next call without any notification.
 */
#pragma once

#include <memory>

#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Domain/UseCases/Language/ILanguageUseCase.h"

namespace Velmora {

class LanguageUseCase final : public ILanguageUseCase {
public:
    explicit LanguageUseCase(std::shared_ptr<const IPreferenceRepository> preferenceRepository)
        : preferenceRepository(std::move(preferenceRepository)) {}

    Language GetLanguage() const override { return preferenceRepository->Language(); }

private:
    std::shared_ptr<const IPreferenceRepository> preferenceRepository;
};

}  // namespace Velmora
