/*
 * Loads a JSON cue list into an immutable sheet of decoded clips and looks cues up by name or
 * number. Load checks the shape of each entry, then its number's range and its uniqueness, and
 * only then has a CueDecoder turn its files into a clip. The decoder lives for one load and
 * carries the state the cues share: the clips made so far, the decoded parts of joined cues and
 * the running total of seconds. Any failure leaves by exception, so a sheet is returned either
 * complete or not at all.
 */
#include "Platform/Audio/CueSheet.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

namespace Platform {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(fmt::format("cue sheet {}: {}", file.string(), what));
}

// The check looks at the text of the path only and does not touch the disk. Any ".." part is
// refused, even in "a/../b.wav", which would end up inside the folder. Backslashes are refused
// outright because not every platform splits a path at them, so the loop over parts could miss a
// "..".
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
    // all_of is true for an empty list, so emptiness needs its own test; Clip relies on at least
    // one path when it calls front().
    if (!file.is_array() || file.empty()) {
        return false;
    }
    return std::all_of(file.begin(), file.end(), [](const nlohmann::json& part) { return part.is_string(); });
}

// The parser stores non-negative integers as unsigned, so -1 fails the first test. The comparison
// is made in 64 bits, so 2147483648 is refused here rather than narrowed by the later get<int>().
bool IsCueNumber(const nlohmann::json& number) {
    return number.is_number_unsigned() &&
           number.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
}

// Decodes the cues of one sheet. Cues naming the same files share one clip, and all the sound
// the sheet decodes to stays within kMaxSoundSeconds, checked after each file is decoded and
// before anything is joined, so that a sheet naming a file many times costs a check, not memory.
class CueDecoder {
public:
    CueDecoder(std::filesystem::path sheetFile, int deviceRate)
        : sheetFile_(std::move(sheetFile)), deviceRate_(deviceRate) {}

    // The ordered list of paths is the cache key: "a.wav" and ["a.wav"] give the same clip, while
    // ["a.wav", "b.wav"] and the reverse order give two. A clip found in the cache adds nothing to
    // seconds_, which grows once for each clip made.
    AudioClipPtr Clip(const nlohmann::json& file) {
        std::vector<std::filesystem::path> paths;
        for (const auto& part : file.is_string() ? nlohmann::json::array({file}) : file) {
            paths.push_back(AudioFileOf(sheetFile_, part.get<std::string>()));
        }
        if (const auto found = clips_.find(paths); found != clips_.end()) {
            return found->second;
        }
        auto clip = paths.size() == 1 ? Single(paths.front()) : Sequence(paths);
        seconds_ += static_cast<double>(clip->Frames()) / deviceRate_;
        clips_.emplace(std::move(paths), clip);
        return clip;
    }

private:
    // Only checks; Clip does the adding once the clip exists. A total exactly at the limit passes.
    void Spend(double seconds) const {
        if (seconds_ + seconds > kMaxSoundSeconds) {
            throw std::runtime_error(
                fmt::format("a cue sheet may hold at most {:g} minutes of sound", kMaxSoundSeconds / 60.0));
        }
    }

    // The decoded samples are dropped once the clip is made and do not enter decoded_, so a joined
    // cue naming the same file decodes it again.
    AudioClipPtr Single(const std::filesystem::path& path) const {
        const auto pcm = DecodeAudioPcm(path);
        Spend(pcm.Seconds());
        return MakeAudioClip(pcm.samples, pcm.channels, pcm.sampleRate, deviceRate_);
    }

    // The files of a cue played back to back, so that a long piece can be built of a few
    // repeated parts. They must share their rate and channels.
    AudioClipPtr Sequence(const std::vector<std::filesystem::path>& paths) {
        // Repeats count each time although they are decoded once: a 20 s file named three times is
        // checked at 20, 40 and 60 s, on top of what earlier clips used.
        double seconds = 0.0;
        for (const auto& path : paths) {
            seconds += Decoded(path).Seconds();
            Spend(seconds);
        }
        // This reference stays good while other files are looked up, since std::map does not move
        // its entries.
        const auto& first = Decoded(paths.front());
        std::vector<float> samples;
        for (const auto& path : paths) {
            const auto& pcm = Decoded(path);
            if (pcm.channels != first.channels || pcm.sampleRate != first.sampleRate) {
                throw std::runtime_error(fmt::format("{} has {} channels at {} Hz, the first file {} at {} Hz",
                                                     path.string(), pcm.channels, pcm.sampleRate, first.channels,
                                                     first.sampleRate));
            }
            samples.insert(samples.end(), pcm.samples.begin(), pcm.samples.end());
        }
        return MakeAudioClip(samples, first.channels, first.sampleRate, deviceRate_);
    }

    const DecodedPcm& Decoded(const std::filesystem::path& path) {
        auto found = decoded_.find(path);
        if (found == decoded_.end()) {
            found = decoded_.emplace(path, DecodeAudioPcm(path)).first;
        }
        return found->second;
    }

    std::filesystem::path sheetFile_;
    int deviceRate_;
    double seconds_ = 0.0;
    std::map<std::filesystem::path, DecodedPcm> decoded_;
    std::map<std::vector<std::filesystem::path>, AudioClipPtr> clips_;
};

}  // namespace

CueSheet::CueSheet(std::string name, std::vector<Cue> cues) : name_(std::move(name)), cues_(std::move(cues)) {}

// The result points into the sheet's own vector, so it must not outlive the sheet; null means no
// such cue.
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
    CueDecoder decoder(jsonFile, deviceRate);
    for (const auto& entry : document["cues"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("number") ||
            !entry["number"].is_number_integer() || !entry.contains("file") || !IsFileList(entry["file"]) ||
            (entry.contains("loop") && !entry["loop"].is_boolean())) {
            // Each accepted entry has been pushed, so cues.size() is the zero-based index of the
            // one at fault.
            Fail(jsonFile,
                 fmt::format(
                     "cue {} needs a text \"name\", an integer \"number\", a \"file\" (a text or a list of texts) "
                     "and an optional boolean \"loop\"",
                     cues.size()));
        }
        if (!IsCueNumber(entry["number"])) {
            Fail(jsonFile, fmt::format("cue {}: \"number\" must be a whole number from 0 to {}", cues.size(),
                                       std::numeric_limits<int>::max()));
        }
        Cue cue;
        cue.name = entry["name"].get<std::string>();
        cue.number = entry["number"].get<int>();
        cue.loop = entry.value("loop", false);
        // Duplicates are caught before decoding, so a repeated name or number costs no file work.
        if (!names.insert(cue.name).second) {
            Fail(jsonFile, fmt::format("duplicated cue name \"{}\"", cue.name));
        }
        if (!numbers.insert(cue.number).second) {
            Fail(jsonFile, fmt::format("duplicated cue number {}", cue.number));
        }
        try {
            cue.clip = decoder.Clip(entry["file"]);
        } catch (const std::exception& e) {
            // Adds the sheet and cue to errors from path checks, decoding and the length limit,
            // which do not know them.
            Fail(jsonFile, fmt::format("cue \"{}\": {}", cue.name, e.what()));
        }
        cues.push_back(std::move(cue));
    }
    return std::make_shared<const CueSheet>(std::move(name), std::move(cues));
}

}  // namespace Platform
