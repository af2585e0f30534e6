#include "Platform/Localization/LocalizationTable.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Foundation/Log/Log.h"
#include "Platform/Services/JsonText.h"

namespace Platform {
namespace {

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

}  // namespace

LocalizationTable::LocalizationTable(ResourceFolder folder) : folder_(std::move(folder)) {}

const std::vector<std::string>& LocalizationTable::LanguageNames() {
    static const std::vector<std::string> names{"English", "Japanese", "ChineseTraditional"};
    return names;
}

void LocalizationTable::SetLanguage(std::string_view name) {
    const auto& names = LanguageNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        throw std::invalid_argument(fmt::format("not a language: \"{}\"", name));
    }
    const std::string path = fmt::format("Localization/{}", name);
    const std::string file = path + ".json";
    nlohmann::json document;
    try {
        document = ParseJsonText(folder_.ReadText(path));
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(fmt::format("{}: not valid JSON: {}", file, error.what()));
    }
    if (!document.is_object()) {
        throw std::runtime_error(file + ": a localisation table is a JSON object");
    }
    auto texts = StringMap(document, "texts", file);
    auto assets = StringMap(document, "assets", file);
    texts_ = std::move(texts);
    assets_ = std::move(assets);
    language_ = std::string(name);
    warned_.clear();
    languageChanged_.OnNext(language_);
}

void LocalizationTable::WarnOnce(std::string_view kind, std::string_view key) const {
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

std::optional<std::string> LocalizationTable::GetAsset(std::string_view key) const {
    if (const auto found = assets_.find(key); found != assets_.end()) {
        return found->second;
    }
    WarnOnce("asset", key);
    return std::nullopt;
}

}  // namespace Platform
