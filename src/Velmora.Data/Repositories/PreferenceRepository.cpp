/*
 * Reads and writes the player's settings in a key-value store, giving a usable default where
 * nothing is stored. The language takes the longest path: a stored text is parsed by name, then by
 * number, and the device's language is asked when there is no stored choice. Volumes are limited
 * both when written and when read.
 */
#include "Velmora.Data/Repositories/PreferenceRepository.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "Velmora.Domain/GameConst.h"

namespace Velmora::Data {
namespace {

// Inside the class, Language names the member function.
using Lang = Velmora::Language;

// The languages ParseLanguage can return; one left out of this list would be read back as English.
constexpr std::array kLanguages{Lang::English, Lang::Japanese, Lang::ChineseTraditional};

float ClampVolume(float value) {
    // NaN needs its own case because its comparisons are all false, so std::clamp would hand it
    // back unchanged.
    if (std::isnan(value)) {
        return 1.0f;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

PreferenceRepository::PreferenceRepository(std::shared_ptr<Platform::PreferenceStore> store,
                                           std::function<Platform::SystemLanguage()> deviceLanguage)
    : store(std::move(store)), deviceLanguage(std::move(deviceLanguage)) {}

Language PreferenceRepository::ParseLanguage(std::string_view text) {
    for (const auto language : kLanguages) {
        if (text == LanguageName(language)) {
            return language;
        }
    }
    std::int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: digits followed by a letter stop early, and a number
    // too large for 32 bits sets error. Both end in English.
    if (error == std::errc() && stop == end) {
        for (const auto language : kLanguages) {
            if (static_cast<std::int32_t>(language) == value) {
                return language;
            }
        }
    }
    return Lang::English;
}

Language PreferenceRepository::FromSystemLanguage(Platform::SystemLanguage language) {
    switch (language) {
        case Platform::SystemLanguage::Japanese:
            return Lang::Japanese;
        case Platform::SystemLanguage::ChineseTraditional:
            return Lang::ChineseTraditional;
        case Platform::SystemLanguage::English:
        case Platform::SystemLanguage::Other:
            break;
    }
    return Lang::English;
}

// The device's language is not written back, so it is followed anew on each call until SetLanguage
// stores a choice. An empty stored text counts as no choice.
Language PreferenceRepository::Language() const {
    const auto stored = store->GetString(LanguageKey);
    if (stored && !stored->empty()) {
        return ParseLanguage(*stored);
    }
    if (!stored && store->HasKey(LanguageKey)) {
        return Lang::English;  // stored, but not as text
    }
    return FromSystemLanguage(deviceLanguage ? deviceLanguage() : Platform::SystemLanguage::Other);
}

void PreferenceRepository::SetLanguage(Velmora::Language value) {
    // Stores the name that the first loop of ParseLanguage compares with, so the value reads back
    // as the same language.
    store->SetString(LanguageKey, LanguageName(value));
}

float PreferenceRepository::NotesSpeedLevel() const {
    return store->GetFloat(NotesSpeedKey, GameConst::DefaultNotesSpeedLevel);
}

void PreferenceRepository::SetNotesSpeedLevel(float value) {
    store->SetFloat(NotesSpeedKey, value);
}

float PreferenceRepository::TapLogicOffset() const {
    return store->GetFloat(TapOffsetKey, 0.0f);
}

void PreferenceRepository::SetTapLogicOffset(float value) {
    store->SetFloat(TapOffsetKey, value);
}

float PreferenceRepository::TapSE_Volume() const {
    // Limits the stored value too, as it may not have come through the setter: 1.5 gives 1 and
    // -0.2 gives 0.
    return ClampVolume(store->GetFloat(TapSEVolumeKey, 1.0f));
}

void PreferenceRepository::SetTapSE_Volume(float value) {
    store->SetFloat(TapSEVolumeKey, ClampVolume(value));
}

bool PreferenceRepository::CutInEnabled() const {
    // Just 1 means on; a stored 2 reads as off, and the default of 1 makes cut-ins enabled at
    // first.
    return store->GetInt(CutInEnabledKey, 1) == 1;
}

void PreferenceRepository::SetCutInEnabled(bool value) {
    store->SetInt(CutInEnabledKey, value ? 1 : 0);
}

}  // namespace Velmora::Data
