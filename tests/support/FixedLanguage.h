#pragma once

#include "Velmora.Domain/UseCases/Language/ILanguageUseCase.h"

namespace Velmora::Testing {

// The player's language as the test sets it (English unless told otherwise).
struct FixedLanguage final : ILanguageUseCase {
    Language GetLanguage() const override { return language; }
    Language language = Language::English;
};

}  // namespace Velmora::Testing
