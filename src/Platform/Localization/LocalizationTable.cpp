/*
 * Loads one language's texts and asset paths from JSON and looks them up by key. SetLanguage
 * parses and merges everything into local maps and replaces the members only at the end, so a file
 * that fails to load leaves the current language intact. Lookups read those members and report
 * misses through WarnOnce, whose memory lasts until the next successful SetLanguage.
 */
#include "Platform/Localization/LocalizationTable.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Foundation/Log/Log.h"
#include "Platform/Services/JsonText.h"

namespace Platform {
namespace {

// A missing member gives an empty map, so a table may hold only texts or only assets. The file
// name serves the error messages alone.
std::map<std::string, std::string, std::less<>> StringMap(const nlohmann::json& document, const char* member,
                                                          const std::string& file) {
    std::map<std::string, std::string, std::less<>> result;
    const auto found = document.find(member);
    if (found == document.end()) {
        return result;
    }
    if (!found->is_object()) {
        throw std::runtime_error(fmt::format("{}: \"{}\" must be an object of strings", file, member));
    }
    for (const auto& item : found->items()) {
        if (!item.value().is_string()) {
            throw std::runtime_error(fmt::format("{}: {}.{} must be a string", file, member, item.key()));
        }
        result.emplace(item.key(), item.value().get<std::string>());
    }
    return result;
}

nlohmann::json ParseTable(const std::string& text, const std::string& file) {
    nlohmann::json document;
    // Parser errors become a runtime_error that names the file, which is what SetLanguage promises
    // its callers.
    try {
        document = ParseJsonText(text);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(fmt::format("{}: not valid JSON: {}", file, error.what()));
    }
    if (!document.is_object()) {
        throw std::runtime_error(file + ": a localisation table is a JSON object");
    }
    return document;
}

// Two files giving one key would make the text depend on which was read last.
void MergeInto(std::map<std::string, std::string, std::less<>>& into,
               std::map<std::string, std::string, std::less<>> part, const std::string& file) {
    // The part is taken by value so that its texts can be moved out. The message uses only the
    // key, since a failed emplace may already have consumed the value.
    for (auto& [key, value] : part) {
        if (!into.emplace(key, std::move(value)).second) {
            throw std::runtime_error(fmt::format("{}: \"{}\" is given by another file of the language too", file, key));
        }
    }
}

}  // namespace

LocalizationTable::LocalizationTable(ResourceFolder folder) : folder_(std::move(folder)) {}

const std::vector<std::string>& LocalizationTable::LanguageNames() {
    // Each name is also the resource name under "Localization/", and SetLanguage compares it
    // exactly, including case.
    static const std::vector<std::string> names{"English", "Japanese", "ChineseTraditional"};
    return names;
}

void LocalizationTable::SetLanguage(std::string_view name) {
    const auto& names = LanguageNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        throw std::invalid_argument(fmt::format("not a language: \"{}\"", name));
    }
    const std::string path = fmt::format("Localization/{}", name);
    const nlohmann::json document = ParseTable(folder_.ReadText(path), path + ".json");
    auto texts = StringMap(document, "texts", path + ".json");
    auto assets = StringMap(document, "assets", path + ".json");
    // A screen's own texts may sit in a file of their own beside the others of its language.
    for (const auto& part : folder_.ReadTexts(path)) {
        const std::string file = fmt::format("{}/{}.json", path, part.name);
        const nlohmann::json partDocument = ParseTable(part.text, file);
        MergeInto(texts, StringMap(partDocument, "texts", file), file);
        MergeInto(assets, StringMap(partDocument, "assets", file), file);
    }
    // Everything that reads or checks files is done by now; moving these lines up would let a bad
    // part file leave two languages mixed.
    texts_ = std::move(texts);
    assets_ = std::move(assets);
    language_ = std::string(name);
    // Forgetting the warnings lets a key missing in several languages be reported once for each,
    // and again after a reload.
    warned_.clear();
    // Sent last, so that a subscriber calling Get already receives the new texts.
    languageChanged_.OnNext(language_);
}

void LocalizationTable::WarnOnce(std::string_view kind, std::string_view key) const {
    // The kind is part of the id, so "text:title" and "asset:title" are warned about separately.
    const std::string id = fmt::format("{}:{}", kind, key);
    if (warned_.insert(id).second) {
        Foundation::Log::Warning("Localization: no {} for key \"{}\" in {}", kind, key,
                                 language_.empty() ? "(no language)" : language_);
    }
}

std::string LocalizationTable::Get(std::string_view key) const {
    if (const auto found = texts_.find(key); found != texts_.end()) {
        return found->second;
    }
    WarnOnce("text", key);
    return std::string(key);
}

std::vector<std::string> LocalizationTable::TextKeys() const {
    std::vector<std::string> keys;
    keys.reserve(texts_.size());
    for (const auto& [key, text] : texts_) keys.push_back(key);
    return keys;
}

std::optional<std::string> LocalizationTable::GetAsset(std::string_view key) const {
    if (const auto found = assets_.find(key); found != assets_.end()) {
        return found->second;
    }
    WarnOnce("asset", key);
    // Unlike Get, a miss is not replaced by the key, so the caller has to handle the empty result.
    return std::nullopt;
}

}  // namespace Platform
