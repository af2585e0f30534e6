/*
 * Judges the two master documents: ids, links between records, texts, value ranges, and the
 * pictures, charts and cue sheets they name. One MasterChecker goes through the characters and
 * then the stages, sharing a cache of loaded cue sheets. Files it finds are marked in Content as
 * referred to, which the search for unused files depends on later. The stage pass also measures
 * the music of the variants, and CheckMasters hands those lengths on for the chart checks.
 */
#include "MasterRules.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Platform/Audio/CueSheet.h"
#include "Platform/Services/JsonText.h"

namespace Content::Check {
namespace {

using Velmora::Data::MstCharacters;
using Velmora::Data::MstMusicStages;

// The rate the shipped music is made at; loading at it decodes without resampling.
constexpr int kDecodeRate = 48000;
constexpr int kRanks = 6;  // F … SS
// One sheet, Audio/Preview.json, serves the previews of all stages; a stage names a cue in it.
constexpr const char* kPreviewSheet = "Preview";
constexpr int kMostLife = 100;  // a play's life at the start, and the most it can hold

// The first record with the id wins, so a duplicated id is judged by its earlier preset. The
// result is null when no record has the id, and otherwise points at an object that the document
// still owns.
const Velmora::Data::MstPlayingPresetData* FirstPreset(const MstCharacters& m, std::int32_t id) {
    for (const auto& preset : m.PlayingPresets) {
        if (preset && preset->id == id) {
            return preset.get();
        }
    }
    return nullptr;
}

// Gives "CharacterVariants[3] (id 12)", to which callers append a field, as in
// "CharacterVariants[3] (id 12).iconPath".
std::string Record(const char* list, std::size_t index, std::int32_t id) {
    return fmt::format("{}[{}] (id {})", list, index, id);
}

// For records that are reported by position alone, such as the message lists.
std::string Record(const char* list, std::size_t index) {
    return fmt::format("{}[{}]", list, index);
}

// The map keeps the first index of each id, because emplace leaves an existing entry alone. For
// the ids 7, 8, 7, 7 both [2] and [3] are reported as clashing with [0]. The idOf argument hides
// whether a list holds records or pointers to them.
template <class List, class IdOf>
void UniqueIds(const List& list, IdOf idOf, const char* name, const std::string& file, Findings& findings) {
    std::map<std::int32_t, std::size_t> first;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto id = idOf(list[i]);
        if (const auto [at, added] = first.emplace(id, i); !added) {
            findings.Add(file, Record(name, i, id), fmt::format("the id {} is taken by {}[{}]", id, name, at->second));
        }
    }
}

// Takes pointers so that the texts are not copied; they need to live only for the call. A text of
// blanks passes, since only length is tested.
void Texts(std::initializer_list<std::pair<const char*, const std::string*>> texts, const std::string& file,
           const std::string& place, Findings& findings) {
    for (const auto& [field, text] : texts) {
        if (text->empty()) {
            findings.Add(file, place + "." + field, "is empty");
        }
    }
}

// State shared by the two passes over the masters. It holds references to the content and
// findings, so both must outlive it.
class MasterChecker {
public:
    MasterChecker(Content& content, Findings& findings) : content(content), findings(findings) {}

    void Characters(const MstCharacters& m);
    void Stages(const MstMusicStages& m);
    // Keyed by cue sheet name (audioAssetPath) and filled by Stages for sheets that have a
    // "Default" cue.
    std::map<std::string, Music> music;

private:
    void Picture(const std::string& file, const std::string& place, const std::string& path);
    const Platform::CueSheet* Sheet(const std::string& name, const std::string& file, const std::string& place);

    Content& content;
    Findings& findings;
    // Owns the loaded sheets, so the plain pointers that Sheet returns stay valid as long as the
    // checker lives.
    std::map<std::string, std::shared_ptr<const Platform::CueSheet>> sheets;
    // Names whose loading failed. They are not tried again, so a bad sheet is reported once, at
    // the first record that names it, and not for each later one.
    std::set<std::string> failedSheets;
};

// The master path has no extension; .png is tried before .svg. Only the first file found is marked
// as referred to, so an .svg beside a .png of the same name gets no mark from here. A path that
// Find rejects becomes a finding as well.
void MasterChecker::Picture(const std::string& file, const std::string& place, const std::string& path) {
    try {
        for (const char* extension : {".png", ".svg"}) {
            if (const auto found = content.resources.Find(path + extension)) {
                content.Refer(*found);
                return;
            }
        }
        findings.Add(file, place,
                     fmt::format("names the picture \"{}\", but neither {}.png nor {}.svg exists", path, path, path));
    } catch (const std::invalid_argument& error) {
        findings.Add(file, place, error.what());
    }
}

// Loads a cue sheet as the game does (every audio file decoded), once per name; its files count
// as referenced.
const Platform::CueSheet* MasterChecker::Sheet(const std::string& name, const std::string& file,
                                               const std::string& place) {
    if (const auto found = sheets.find(name); found != sheets.end()) {
        return found->second.get();
    }
    if (failedSheets.count(name) != 0) {
        return nullptr;
    }
    const Platform::ResourceFolder audio(content.resources.Root() / "Audio");
    try {
        const auto sheetFile = audio.Find(name);
        // The lookup is by name without an extension, so it may turn up a file of another type;
        // only a .json can be a cue sheet.
        if (!sheetFile || sheetFile->extension() != ".json") {
            // Thrown to the handler below, so that a missing sheet is remembered and reported the
            // same way as one that does not load.
            throw std::runtime_error(
                fmt::format("names the cue sheet \"{}\", but Audio/{}.json does not exist", name, name));
        }
        auto sheet = Platform::CueSheet::Load(name, *sheetFile, kDecodeRate);
        content.Refer(*sheetFile);
        // The document is read a second time because the names of its audio files are needed here,
        // to mark them as referred to.
        const auto document = Platform::ParseJsonText(content.resources.ReadText("Audio/" + name));
        for (const auto& cue : document.at("cues")) {
            const auto& files = cue.at("file");
            // A cue's "file" is one name or a list of names; a single name is wrapped in an array
            // so that one loop handles both. The names are relative to the sheet's own folder.
            for (const auto& part : files.is_array() ? files : nlohmann::json::array({files})) {
                content.Refer(sheetFile->parent_path() / part.get<std::string>());
            }
        }
        // Cached only once its files are marked, so an exception on the way leaves the name in
        // failedSheets alone and never in both.
        return (sheets[name] = std::move(sheet)).get();
    } catch (const std::exception& error) {
        failedSheets.insert(name);
        findings.Add(file, place, error.what());
        return nullptr;
    }
}

// Checks ids first, then what each character must have, then each variant, preset and message.
// Links are tested from both sides: a character lacking a message is reported at the character, a
// message naming an unknown character at the message.
void MasterChecker::Characters(const MstCharacters& m) {
    const auto file = content.FileOf(kCharactersPath);
    UniqueIds(
        m.Characters, [](const auto& r) { return r.id; }, "Characters", file, findings);
    UniqueIds(
        m.CharacterVariants, [](const auto& r) { return r.id; }, "CharacterVariants", file, findings);
    UniqueIds(
        m.PlayingPresets, [](const auto& r) { return r->id; }, "PlayingPresets", file, findings);
    auto hasCharacter = [&](std::int32_t id) {
        return std::any_of(m.Characters.begin(), m.Characters.end(), [&](const auto& c) { return c.id == id; });
    };
    auto hasPreset = [&](std::int32_t id) {
        return std::any_of(m.PlayingPresets.begin(), m.PlayingPresets.end(),
                           [&](const auto& p) { return p->id == id; });
    };
    // Also false when the stages did not load, so callers must test content.stages first.
    auto hasStage = [&](std::int32_t id) {
        return content.stages && std::any_of(content.stages->MusicStages.begin(), content.stages->MusicStages.end(),
                                             [&](const auto& s) { return s->id == id; });
    };
    for (std::size_t i = 0; i < m.Characters.size(); ++i) {
        const auto& c = m.Characters[i];
        const auto place = Record("Characters", i, c.id);
        Texts({{"flavorTextJP", &c.flavorTextJP},
               {"flavorTextZHTW", &c.flavorTextZHTW},
               {"flavorTextEN", &c.flavorTextEN}},
              file, place, findings);
        // A set, because a character may have several lines for one rank. With lines for ranks 0,
        // 1, 2 and 4, the loop below reports 3 and 5.
        std::set<int> ranks;
        for (const auto& message : m.CharacterMessages) {
            if (message.mstCharacterId == c.id) {
                ranks.insert(message.rank);
            }
        }
        for (int rank = 0; rank < kRanks; ++rank) {
            if (ranks.count(rank) == 0) {
                findings.Add(file, place, fmt::format("has no CharacterMessages line for rank {}", rank));
            }
        }
        // The line shown on the way into a play: without one a character repeats its first.
        if (content.stages) {
            std::set<std::int32_t> stages;
            for (const auto& message : m.CharacterStageMessages) {
                if (message.mstCharacterId == c.id) {
                    stages.insert(message.mstStageId);
                }
            }
            for (const auto& stage : content.stages->MusicStages) {
                if (stages.count(stage->id) == 0) {
                    findings.Add(file, place,
                                 fmt::format("has no CharacterStageMessages line for stage {}", stage->id));
                }
            }
        }
        // One variant that costs no experience is enough, wherever it stands in the list.
        const bool free = std::any_of(m.CharacterVariants.begin(), m.CharacterVariants.end(), [&](const auto& v) {
            return v.mstCharacterId == c.id && v.activationRequiredExp == 0;
        });
        if (!free) {
            findings.Add(file, place, "has no variant owned from the start (activationRequiredExp 0)");
        }
    }
    for (std::size_t i = 0; i < m.CharacterVariants.size(); ++i) {
        const auto& v = m.CharacterVariants[i];
        const auto place = Record("CharacterVariants", i, v.id);
        if (!hasCharacter(v.mstCharacterId)) {
            findings.Add(file, place + ".mstCharacterId", fmt::format("no character has the id {}", v.mstCharacterId));
        }
        if (!hasPreset(v.playingPresetId)) {
            findings.Add(file, place + ".playingPresetId",
                         fmt::format("no playing preset has the id {}", v.playingPresetId));
        }
        Texts({{"nameJP", &v.nameJP}, {"nameZHTW", &v.nameZHTW}, {"nameEN", &v.nameEN}}, file, place, findings);
        Picture(file, place + ".imagePath", v.imagePath);
        Picture(file, place + ".cutinAssetPath", v.cutinAssetPath);
        Picture(file, place + ".iconPath", v.iconPath);
    }
    for (std::size_t i = 0; i < m.PlayingPresets.size(); ++i) {
        const auto& preset = *m.PlayingPresets[i];
        const auto place = Record("PlayingPresets", i, preset.id);
        // Both ends are allowed: 1 and 100 pass, 0 and 101 are reported.
        if (preset.hpRecovery < 1 || preset.hpRecovery > kMostLife) {
            findings.Add(file, place + ".hpRecovery",
                         fmt::format("{} is not 1 to {}: the skill must restore some life, and no more than a "
                                     "whole life",
                                     preset.hpRecovery, kMostLife));
        }
        if (preset.perfectBonus < 1) {
            findings.Add(file, place + ".perfectBonus",
                         fmt::format("{} would take the points of a Perfect away; 1 or more", preset.perfectBonus));
        }
    }
    // Each variant of a character plays differently: a second variant with the same preset
    // would be a new picture and nothing else.
    for (std::size_t i = 0; i < m.CharacterVariants.size(); ++i) {
        const auto& v = m.CharacterVariants[i];
        const auto preset = FirstPreset(m, v.playingPresetId);
        // Looking only at earlier variants takes each pair once and reports it at the later one:
        // if variants 0, 1 and 2 are alike, the pairs are 1-0, 2-0 and 2-1. A variant whose preset
        // is unknown skips the loop, as it was reported above.
        for (std::size_t k = 0; preset && k < i; ++k) {
            const auto& other = m.CharacterVariants[k];
            const auto otherPreset = FirstPreset(m, other.playingPresetId);
            // The presets are compared by their values, not their ids, so two preset records with
            // the same numbers count as alike.
            if (other.mstCharacterId == v.mstCharacterId && otherPreset &&
                otherPreset->hpRecovery == preset->hpRecovery && otherPreset->perfectBonus == preset->perfectBonus &&
                otherPreset->assumedScoreRank == preset->assumedScoreRank) {
                findings.Add(file, Record("CharacterVariants", i, v.id) + ".playingPresetId",
                             fmt::format("plays exactly as CharacterVariants[{}] (id {}) of the same character: "
                                         "their presets are alike",
                                         k, other.id));
            }
        }
    }
    for (std::size_t i = 0; i < m.CharacterMessages.size(); ++i) {
        const auto& message = m.CharacterMessages[i];
        const auto place = Record("CharacterMessages", i);
        if (!hasCharacter(message.mstCharacterId)) {
            findings.Add(file, place + ".mstCharacterId",
                         fmt::format("no character has the id {}", message.mstCharacterId));
        }
        Texts({{"messageJP", &message.messageJP},
               {"messageZHTW", &message.messageZHTW},
               {"messageEN", &message.messageEN}},
              file, place, findings);
    }
    for (std::size_t i = 0; i < m.CharacterStageMessages.size(); ++i) {
        const auto& message = m.CharacterStageMessages[i];
        const auto place = Record("CharacterStageMessages", i);
        if (!hasCharacter(message.mstCharacterId)) {
            findings.Add(file, place + ".mstCharacterId",
                         fmt::format("no character has the id {}", message.mstCharacterId));
        }
        // If the stages did not load, each message would seem to name an unknown stage; the one
        // load error is enough.
        if (content.stages && !hasStage(message.mstStageId)) {
            findings.Add(file, place + ".mstStageId", fmt::format("no music stage has the id {}", message.mstStageId));
        }
        Texts({{"messageJP", &message.messageJP},
               {"messageZHTW", &message.messageZHTW},
               {"messageEN", &message.messageEN}},
              file, place, findings);
    }
}

// Goes through the stages first, each with its own variants, and then through all variants again
// for what does not depend on the stage. A variant whose stage does not exist is met only in that
// second pass.
void MasterChecker::Stages(const MstMusicStages& m) {
    const auto file = content.FileOf(kStagesPath);
    UniqueIds(
        m.MusicStages, [](const auto& r) { return r->id; }, "MusicStages", file, findings);
    UniqueIds(
        m.MusicStageVariants, [](const auto& r) { return r->id; }, "MusicStageVariants", file, findings);
    // An empty list of stages is reported here too, since none_of holds for an empty range.
    if (std::none_of(m.MusicStages.begin(), m.MusicStages.end(),
                     [](const auto& s) { return s->requiredUserRank == 0; })) {
        findings.Add(file, "MusicStages", "no stage is open from the start (requiredUserRank 0)");
    }
    for (std::size_t i = 0; i < m.MusicStages.size(); ++i) {
        const auto& s = *m.MusicStages[i];
        const auto place = Record("MusicStages", i, s.id);
        Texts({{"name", &s.name}}, file, place, findings);
        Picture(file, place + ".artworkPath", s.artworkPath);
        Picture(file, place + ".artworkThumbnailPath", s.artworkThumbnailPath);
        Picture(file, place + ".backgroundAssetPath", s.backgroundAssetPath);
        // The first stage loads the sheet and later ones get it from the cache. If it fails, that
        // is one finding, and no stage's cue is looked up.
        if (const auto* previews = Sheet(kPreviewSheet, file, place + ".previewAudioAssetPath")) {
            // Despite its name, previewAudioAssetPath is a cue name inside the preview sheet, not
            // a path.
            if (previews->Find(s.previewAudioAssetPath) == nullptr) {
                findings.Add(file, place + ".previewAudioAssetPath",
                             fmt::format("Audio/{}.json has no cue \"{}\"", kPreviewSheet, s.previewAudioAssetPath));
            }
        }
        // The difficulties of a stage, in order, with their levels: each harder one a higher level.
        std::map<int, std::pair<std::size_t, std::int32_t>> ladder;
        for (std::size_t k = 0; k < m.MusicStageVariants.size(); ++k) {
            const auto& v = *m.MusicStageVariants[k];
            if (v.mstMusicStageId != s.id) {
                continue;
            }
            const int difficulty = static_cast<int>(v.difficulty);
            // The map sorts by difficulty whatever the order in the file. A second variant of the
            // same difficulty is reported and stays out, so the levels below are compared with the
            // first one's.
            if (const auto [at, added] = ladder.emplace(difficulty, std::pair{k, v.difficultyLevel}); !added) {
                findings.Add(file, Record("MusicStageVariants", k, v.id),
                             fmt::format("stage {} has difficulty {} twice (also MusicStageVariants[{}])", s.id,
                                         difficulty, at->second.first));
            }
        }
        if (ladder.count(0) == 0) {
            findings.Add(file, place, "has no Normal variant");
        }
        // Compares neighbours in the map, so a missing difficulty is stepped over: 0 and 2 are
        // compared directly when there is no 1. Levels 3, 7, 7 give a finding for the third,
        // because equal is not higher.
        for (auto it = ladder.begin(); it != ladder.end() && std::next(it) != ladder.end(); ++it) {
            const auto& [k, level] = std::next(it)->second;
            if (level <= it->second.second) {
                findings.Add(file, Record("MusicStageVariants", k, m.MusicStageVariants[k]->id) + ".difficultyLevel",
                             fmt::format("level {} is not above the easier difficulty's {}", level, it->second.second));
            }
        }
    }
    for (std::size_t k = 0; k < m.MusicStageVariants.size(); ++k) {
        const auto& v = *m.MusicStageVariants[k];
        const auto place = Record("MusicStageVariants", k, v.id);
        // Reported at the variant, since no stage in the loop above would pick it up.
        if (std::none_of(m.MusicStages.begin(), m.MusicStages.end(),
                         [&](const auto& s) { return s->id == v.mstMusicStageId; })) {
            findings.Add(file, place + ".mstMusicStageId",
                         fmt::format("no music stage has the id {}", v.mstMusicStageId));
        }
        if (v.difficultyLevel < 1) {
            findings.Add(file, place + ".difficultyLevel", "must be 1 or more");
        }
        try {
            if (const auto chart = content.resources.Find("Scores/" + v.scoreAssetPath)) {
                // Marks the chart file as in use; whether its notes are playable is not judged
                // here.
                content.Refer(*chart);
            } else {
                findings.Add(file, place + ".scoreAssetPath",
                             fmt::format("names the chart \"{}\", but Scores/{}.json does not exist", v.scoreAssetPath,
                                         v.scoreAssetPath));
            }
        } catch (const std::invalid_argument& error) {
            findings.Add(file, place + ".scoreAssetPath", error.what());
        }
        // Variants may share a sheet. It is decoded once, but the "Default" cue is looked for at
        // each variant, so each one that lacks it gets its own finding.
        if (const auto* sheet = Sheet(v.audioAssetPath, file, place + ".audioAssetPath")) {
            const auto* cue = sheet->Find("Default");
            if (cue == nullptr) {
                findings.Add(
                    file, place + ".audioAssetPath",
                    fmt::format("Audio/{}.json has no cue \"Default\", the one a play starts", v.audioAssetPath));
            } else if (music.count(v.audioAssetPath) == 0) {
                // Length in seconds, from frames over the clip's own rate: 5,760,000 frames at
                // 48000 make 120 s. The cast comes before the division so that fractions of a
                // second survive.
                music[v.audioAssetPath] = {"Audio/" + v.audioAssetPath + ".json",
                                           static_cast<double>(cue->clip->Frames()) / cue->clip->sampleRate};
            }
        }
    }
}

}  // namespace

// A document that did not load was already reported and is skipped. Without the stages the result
// is empty, so callers must expect sheets with no length.
std::map<std::string, Music> CheckMasters(Content& content, Findings& findings) {
    MasterChecker checker(content, findings);
    if (content.characters) {
        checker.Characters(*content.characters);
    }
    if (content.stages) {
        checker.Stages(*content.stages);
    }
    // The map is a member of the checker, so without the move it would be copied on return.
    return std::move(checker.music);
}

}  // namespace Content::Check
