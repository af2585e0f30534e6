/*
 * Serves the release notes in whatever language the use case reports at the moment of the call.
 * Nothing is cached here, so both getters read the resources again each time.
 */
#pragma once

#include <memory>

#include "Platform/Services/ResourceFolder.h"
#include "Velmora.Domain/Repositories/IReleaseNoteRepository.h"
#include "Velmora.Domain/UseCases/Language/ILanguageUseCase.h"

namespace Velmora::Data {

// Text resources under "ReleaseNotes/<language name>/", one file per note.
class ReleaseNoteRepository final : public IReleaseNoteRepository {
public:
    ReleaseNoteRepository(Platform::ResourceFolder resources, std::shared_ptr<const ILanguageUseCase> languageUseCase);

    std::string GetLatestTitle() override;
    std::vector<ReleaseNote> GetAll() override;

private:
    Platform::ResourceFolder resources;
    // Asked on every read, so it must not be null.
    std::shared_ptr<const ILanguageUseCase> languageUseCase;
};

}  // namespace Velmora::Data
