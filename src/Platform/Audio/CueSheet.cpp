#include "Platform/Audio/CueSheet.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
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
        throw std::runtime_error(
            fmt::format("audio file \"{}\" must be a path inside the cue sheet's folder", relative));
    }
    return sheetFile.parent_path() / path;
}

bool IsFileList(const nlohmann::json& file) {
    if (file.is_string()) {
        return true;
    }
    if (!file.is_array() || file.empty()) {
        return false;
    }
    return std::all_of(file.begin(), file.end(), [](const nlohmann::json& part) { return part.is_string(); });
}

// The files of a cue played back to back, so that a long piece can be built of a few
// repeated parts. They must share their rate and channels.
AudioClipPtr DecodeSequence(const std::filesystem::path& sheetFile, const nlohmann::json& files, int deviceRate,
                            std::map<std::filesystem::path, DecodedPcm>& decoded) {
    std::vector<float> samples;
    int channels = 0;
    int rate = 0;
    for (const auto& part : files) {
        const auto path = AudioFileOf(sheetFile, part.get<std::string>());
        auto found = decoded.find(path);
        if (found == decoded.end()) {
            found = decoded.emplace(path, DecodeAudioPcm(path)).first;
        }
        const auto& pcm = found->second;
        if (channels == 0) {
            channels = pcm.channels;
            rate = pcm.sampleRate;
        } else if (pcm.channels != channels || pcm.sampleRate != rate) {
            throw std::runtime_error(fmt::format("{} has {} channels at {} Hz, the first file {} at {} Hz",
                                                 path.string(), pcm.channels, pcm.sampleRate, channels, rate));
        }
        samples.insert(samples.end(), pcm.samples.begin(), pcm.samples.end());
    }
    return MakeAudioClip(samples, channels, rate, deviceRate);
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
    std::map<std::filesystem::path, DecodedPcm> decoded;
    for (const auto& entry : document["cues"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("number") ||
            !entry["number"].is_number_integer() || !entry.contains("file") || !IsFileList(entry["file"]) ||
            (entry.contains("loop") && !entry["loop"].is_boolean())) {
            Fail(jsonFile,
                 fmt::format(
                     "cue {} needs a text \"name\", an integer \"number\", a \"file\" (a text or a list of texts) "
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
        const auto& file = entry["file"];
        try {
            cue.clip = file.is_string() ? DecodeAudioFile(AudioFileOf(jsonFile, file.get<std::string>()), deviceRate)
                                        : DecodeSequence(jsonFile, file, deviceRate, decoded);
        } catch (const std::exception& e) {
            Fail(jsonFile, fmt::format("cue \"{}\": {}", cue.name, e.what()));
        }
        cues.push_back(std::move(cue));
    }
    return std::make_shared<const CueSheet>(std::move(name), std::move(cues));
}

}  // namespace Platform
