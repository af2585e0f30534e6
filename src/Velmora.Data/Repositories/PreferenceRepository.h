#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "Platform/Services/PreferenceStore.h"
#include "Platform/Services/SystemLanguage.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"

namespace Velmora::Data {

class PreferenceRepository final : public IPreferenceRepository {
public:
    static constexpr std::string_view LanguageKey = "Velmora/Language";
    static constexpr std::string_view NotesSpeedKey = "Velmora/NotesSpeed";
    static constexpr std::string_view TapOffsetKey = "Velmora/TapOffset";
    // Holds a volume, not a flag; the name is kept so stored settings still apply.
    static constexpr std::string_view TapSEVolumeKey = "Velmora/IsTapSEEnable";
    static constexpr std::string_view CutInEnabledKey = "Velmora/CutInEnabled";

    // deviceLanguage decides the language until the player chooses one; it is asked on every
    // read and its answer is never stored.
    explicit PreferenceRepository(
        std::shared_ptr<Platform::PreferenceStore> store,
        std::function<Platform::SystemLanguage()> deviceLanguage = Platform::DetectSystemLanguage);

    Velmora::Language Language() const override;
    void SetLanguage(Velmora::Language value) override;
    float NotesSpeedLevel() const override;
    void SetNotesSpeedLevel(float value) override;
    float TapLogicOffset() const override;
    void SetTapLogicOffset(float value) override;
    float TapSE_Volume() const override;
    void SetTapSE_Volume(float value) override;
    bool CutInEnabled() const override;
    void SetCutInEnabled(bool value) override;

    // The stored text of a language: a member name, matched exactly, or the decimal value of
    // a member. Anything else is English.
    static Velmora::Language ParseLanguage(std::string_view text);
    static Velmora::Language FromSystemLanguage(Platform::SystemLanguage language);

private:
    std::shared_ptr<Platform::PreferenceStore> store;
    std::function<Platform::SystemLanguage()> deviceLanguage;
};

}  // namespace Velmora::Data
