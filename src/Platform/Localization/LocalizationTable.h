#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Services/ResourceFolder.h"

namespace Platform {

// Texts and localised assets per language, one JSON resource per language:
// "Localization/English", "Localization/Japanese", "Localization/ChineseTraditional", each
//   { "texts": { "common_ok": "OK", ... }, "assets": { "title_logo": "UI/Title/logo_en", ... } }
// A language may also have a folder of the same name ("Localization/English/Home.json" ...) whose
// tables add to the main one; a key given twice is an error naming the file.
// A missing key shows the key itself and logs one warning per key and language, so a
// forgotten translation is visible on screen and in the log without flooding either.
class LocalizationTable {
public:
    explicit LocalizationTable(ResourceFolder folder);

    static const std::vector<std::string>& LanguageNames();

    // Throws std::invalid_argument for a name that is not a language, std::runtime_error
    // naming the file when its table cannot be read; the current language is kept then.
    void SetLanguage(std::string_view name);
    const std::string& Language() const { return language_; }
    Foundation::IObservable<std::string>& LanguageChanged() { return languageChanged_; }

    std::string Get(std::string_view key) const;
    bool Has(std::string_view key) const { return texts_.contains(key); }
    // Every text key of the current language, sorted.
    std::vector<std::string> TextKeys() const;
    // The resource path of the localised asset, or nothing (with one warning per key).
    std::optional<std::string> GetAsset(std::string_view key) const;

private:
    void WarnOnce(std::string_view kind, std::string_view key) const;

    ResourceFolder folder_;
    std::string language_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::string, std::less<>> assets_;
    mutable std::set<std::string, std::less<>> warned_;
    Foundation::EventStream<std::string> languageChanged_;
};

}  // namespace Platform
