/*
 * Reads release notes from the text resources of one language. The folder is worked out again on
 * every call, so a language change takes effect on the next read.
 */
#include "Velmora.Data/Repositories/ReleaseNoteRepository.h"

#include <string>

namespace Velmora::Data {

ReleaseNoteRepository::ReleaseNoteRepository(Platform::ResourceFolder resources,
                                             std::shared_ptr<const ILanguageUseCase> languageUseCase)
    : resources(std::move(resources)), languageUseCase(std::move(languageUseCase)) {}

std::string ReleaseNoteRepository::GetLatestTitle() {
    const auto notes = GetAll();
    // The list is in text order, so among "a1", "a10" and "a2" the last is "a2". With no notes the
    // title is empty.
    return notes.empty() ? std::string() : notes.back().name;
}

std::vector<ReleaseNote> ReleaseNoteRepository::GetAll() {
    const auto folder = "ReleaseNotes/" + std::string(LanguageName(languageUseCase->GetLanguage()));
    std::vector<ReleaseNote> notes;
    // Sorted by name, ascending, as text.
    for (auto& text : resources.ReadTexts(folder)) {
        notes.push_back({std::move(text.name), std::move(text.text)});
    }
    return notes;
}

}  // namespace Velmora::Data
