/*
 * Turns the tables of a master repository into two JSON documents, one for characters and one for
 * music stages, and saves both under a resources folder. Each repository list has its own loop,
 * which maps one record to one JSON object in the array for that table. Both documents are
 * finished in memory before the folder is made and the files are written, so the repository is
 * read in full first. The key names and enum numbers used here form the file format, so a change
 * to them has to match what the reader of these files expects.
 */
#pragma once

// The files under Masters/ that the data layer's master store reads, written from master data
// built in the test (FakeMaster), for tests that go through the real store. Every text is
// written in all three languages alike.

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Velmora.Domain/Repositories/IMasterRepository.h"

namespace Velmora::Testing {

// `resources` is the folder that holds Masters, not Masters itself. Files of the same names
// already there are replaced.
inline void WriteMasterFiles(const std::filesystem::path& resources, const IMasterRepository& master) {
    using nlohmann::json;
    // Adds one field per language by appending the language code to the key: "name" becomes
    // nameJP, nameZHTW and nameEN. As the three hold the same text, a test cannot tell from the
    // text which language was read.
    const auto inEveryLanguage = [](json& record, const std::string& key, const std::string& text) {
        for (const char* language : {"JP", "ZHTW", "EN"}) record[key + language] = text;
    };
    // The arrays are made up front, so a table without records is still written as [] and its key
    // is never absent.
    json characters = {{"Characters", json::array()},
                       {"CharacterVariants", json::array()},
                       {"CharacterMessages", json::array()},
                       {"CharacterStageMessages", json::array()},
                       {"PlayingPresets", json::array()}};
    for (const auto& c : master.Characters()) {
        // A braced list whose elements are all pairs that start with a string becomes a JSON
        // object, so this is {"id": 1} and not an array.
        json record = {{"id", c->Id()}};
        inEveryLanguage(record, "flavorText", c->FlavorText());
        characters["Characters"].push_back(record);
    }
    for (const auto& v : master.CharacterVariants()) {
        json record = {{"id", v->Id()},
                       {"mstCharacterId", v->MstCharacterId()},
                       {"imagePath", v->ImagePath()},
                       {"cutinAssetPath", v->CutinAssetPath()},
                       {"iconPath", v->IconPath()},
                       {"activationRequiredExp", v->ActivationRequiredExp()},
                       {"playingPresetId", v->PlayingPresetId()}};
        inEveryLanguage(record, "name", v->Name());
        characters["CharacterVariants"].push_back(record);
    }
    for (const auto& m : master.CharacterMessages()) {
        json record = {{"mstCharacterId", m->MstCharacterId()}, {"rank", m->Rank()}};
        inEveryLanguage(record, "message", m->Message());
        characters["CharacterMessages"].push_back(record);
    }
    for (const auto& m : master.CharacterStageMessages()) {
        json record = {{"mstCharacterId", m->MstCharacterId()}, {"mstStageId", m->MstStageId()}};
        inEveryLanguage(record, "message", m->Message());
        characters["CharacterStageMessages"].push_back(record);
    }
    for (const auto& p : master.PlayingPresets()) {
        // The rank is stored as the number behind its enumerator, so reordering that enum changes
        // the file.
        characters["PlayingPresets"].push_back({{"id", p->Id()},
                                                {"hpRecovery", p->HpRecovery()},
                                                {"perfectBonus", p->PerfectBonus()},
                                                {"assumedScoreRank", static_cast<int>(p->AssumedScoreRank())}});
    }

    json stages = {{"MusicStages", json::array()}, {"MusicStageVariants", json::array()}};
    for (const auto& s : master.MusicStages()) {
        // The stage name goes under its plain key, without the language suffixes used for the
        // character texts.
        stages["MusicStages"].push_back({{"id", s->Id()},
                                         {"name", s->Name()},
                                         {"artworkPath", s->ArtworkPath()},
                                         {"artworkThumbnailPath", s->ArtworkThumbnailPath()},
                                         {"previewAudioAssetPath", s->PreviewAudioAssetPath()},
                                         {"backgroundAssetPath", s->BackgroundAssetPath()},
                                         {"requiredUserRank", s->RequiredUserRank()}});
    }
    for (const auto& v : master.MusicStageVariants()) {
        // The end of the fever is in the file but not in the domain's record.
        stages["MusicStageVariants"].push_back({{"id", v->Id()},
                                                {"mstMusicStageId", v->MstMusicStageId()},
                                                {"difficulty", static_cast<int>(v->Difficulty())},
                                                {"difficultyLevel", v->DifficultyLevel()},
                                                {"audioAssetPath", v->AudioAssetPath()},
                                                {"scoreAssetPath", v->ScoreAssetPath()},
                                                {"isFeverExist", v->IsFeverExist()},
                                                {"feverChanceBeginBeatNumber", v->FeverChanceBeginBeatNumber()},
                                                {"feverChanceEndBeatNumber", v->FeverChanceEndBeatNumber()},
                                                {"feverBeginBeatNumber", v->FeverBeginBeatNumber()},
                                                {"feverEndBeatNumber", 0}});
    }

    // An output stream does not create folders: without this the files would fail to open and the
    // text would be dropped without an error. It also makes `resources` itself if needed, and
    // accepts folders that exist.
    std::filesystem::create_directories(resources / "Masters");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next line runs.
    std::ofstream(resources / "Masters/MstCharacters.json") << characters.dump();
    std::ofstream(resources / "Masters/MstMusicStages.json") << stages.dump();
}

}  // namespace Velmora::Testing
