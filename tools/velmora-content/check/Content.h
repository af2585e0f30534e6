#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Findings.h"
#include "Platform/Services/ResourceFolder.h"
#include "Velmora.Data/Master/MstCharacters.h"
#include "Velmora.Data/Master/MstMusicStages.h"

namespace Content::Check {

inline constexpr const char* kCharactersPath = "Masters/MstCharacters";
inline constexpr const char* kStagesPath = "Masters/MstMusicStages";

// The content being checked: the resources folder and its master data, read by the game's own
// strict reader, and the files something has been found to refer to so far.
struct Content {
    explicit Content(std::filesystem::path root) : resources(std::move(root)) {}

    Platform::ResourceFolder resources;
    std::optional<Velmora::Data::MstCharacters> characters;
    std::optional<Velmora::Data::MstMusicStages> stages;
    std::set<std::filesystem::path> referenced;  // canonical

    // The file a resource path names, relative to the folder ("Scores/x.json"); the path with
    // ".json" when there is no such resource.
    std::string FileOf(std::string_view resourcePath) const;
    std::string Relative(const std::filesystem::path& file) const;
    void Refer(const std::filesystem::path& file) { referenced.insert(std::filesystem::weakly_canonical(file)); }
    bool IsReferenced(const std::filesystem::path& file) const {
        return referenced.count(std::filesystem::weakly_canonical(file)) != 0;
    }
};

// Reads both master documents; one that does not read is reported and stays empty.
void LoadMasters(Content& content, Findings& findings);

}  // namespace Content::Check
