#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Audio/AudioClip.h"

namespace Platform {

struct Cue {
    std::string name;
    int number = 0;
    bool loop = false;
    AudioClipPtr clip;
};

// A named set of cues, all decoded when the sheet loads so that playing never touches the disk.
//
// The game names a cue sheet by an asset name and expects a pair of files, the asset name with
// ".acb" (the cue table) and with ".awb" (the wave bank). Ours is one JSON file, the asset name
// with ".json", in place of the ".acb": it lists the cues, and the audio files it names, beside
// it in the same folder, take the place of the ".awb":
//
//   { "cues": [ { "name": "Tap", "number": 0, "file": "System/Tap.wav", "loop": false }, ... ] }
//
// "file" is relative to the JSON file's folder and may not leave it; a list of files plays them
// back to back as one cue (they must share rate and channels), so a long piece can be made of
// a few repeated parts. "loop" may be left out (false). Names and numbers are unique within a
// sheet; numbers are whole numbers from 0 to 2147483647. Cues naming the same files share one
// decoded clip, and a sheet decodes to at most kMaxSoundSeconds of sound in all.
class CueSheet {
public:
    CueSheet(std::string name, std::vector<Cue> cues);

    // Reads and decodes a cue sheet file. Throws std::runtime_error naming the file (and the
    // cue or audio file) when anything in it is missing or wrong.
    static std::shared_ptr<const CueSheet> Load(std::string name, const std::filesystem::path& jsonFile,
                                                int deviceRate);

    const std::string& Name() const { return name_; }
    const std::vector<Cue>& Cues() const { return cues_; }
    const Cue* Find(std::string_view cueName) const;
    const Cue* Find(int cueNumber) const;

private:
    std::string name_;
    std::vector<Cue> cues_;
};

using CueSheetPtr = std::shared_ptr<const CueSheet>;

}  // namespace Platform
