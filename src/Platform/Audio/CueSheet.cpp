#include "Platform/Audio/CueSheet.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <stdexcept>

namespace Platform {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(fmt::format("cue sheet {}: {}", file.string(), what));
}

std::filesystem::path AudioFileOf(const std::filesystem::path& sheetFile, const std::string& relative) {
    const std::filesystem::path path(relative);
    bool escapes = relative.empty() || path.is_absolute() || relative.find('\\') != std::string::npos;
    for (const auto& part : path) {
        escapes = escapes || part == "..";
    }
    if (escapes) {
        Fail(sheetFile, fmt::format("audio file \"{}\" must be a path inside the cue sheet's folder", relative));
    }
    return sheetFile.parent_path() / path;
}

}  // namespace

CueSheet::CueSheet(std::string name, std::vector<Cue> cues) : name_(std::move(name)), cues_(std::move(cues)) {}

const Cue* CueSheet::Find(std::string_view cueName) const {
    for (const auto& cue : cues_) {
        if (cue.name == cueName) {
            return &cue;
        }
    }
    return nullptr;
}

const Cue* CueSheet::Find(int cueNumber) const {
    for (const auto& cue : cues_) {
        if (cue.number == cueNumber) {
            return &cue;
        }
    }
    return nullptr;
}

CueSheetPtr CueSheet::Load(std::string name, const std::filesystem::path& jsonFile, int deviceRate) {
    std::ifstream in(jsonFile, std::ios::binary);
    if (!in) {
        throw std::runtime_error(fmt::format("not found : {}", jsonFile.string()));
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        Fail(jsonFile, fmt::format("not valid JSON: {}", e.what()));
    }
    if (!document.is_object() || !document.contains("cues") || !document["cues"].is_array()) {
        Fail(jsonFile, "needs a \"cues\" array");
    }
    std::vector<Cue> cues;
    std::set<std::string> names;
    std::set<int> numbers;
    for (const auto& entry : document["cues"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("number") ||
            !entry["number"].is_number_integer() || !entry.contains("file") || !entry["file"].is_string() ||
            (entry.contains("loop") && !entry["loop"].is_boolean())) {
            Fail(jsonFile, fmt::format("cue {} needs a text \"name\", an integer \"number\", a text \"file\" "
                                       "and an optional boolean \"loop\"",
                                       cues.size()));
        }
        Cue cue;
        cue.name = entry["name"].get<std::string>();
        cue.number = entry["number"].get<int>();
        cue.loop = entry.value("loop", false);
        if (!names.insert(cue.name).second) {
            Fail(jsonFile, fmt::format("duplicated cue name \"{}\"", cue.name));
        }
        if (!numbers.insert(cue.number).second) {
            Fail(jsonFile, fmt::format("duplicated cue number {}", cue.number));
        }
        const auto audioFile = AudioFileOf(jsonFile, entry["file"].get<std::string>());
        try {
            cue.clip = DecodeAudioFile(audioFile, deviceRate);
        } catch (const std::exception& e) {
            Fail(jsonFile, fmt::format("cue \"{}\": {}", cue.name, e.what()));
        }
        cues.push_back(std::move(cue));
    }
    return std::make_shared<const CueSheet>(std::move(name), std::move(cues));
}

}  // namespace Platform
