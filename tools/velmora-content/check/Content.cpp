/*
 * Reads the master documents into Content and turns whatever a reader throws into findings. It
 * also gives files the folder-relative names under which problems are reported.
 */
#include "Content.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "Platform/Services/JsonText.h"
#include "Velmora.Data/Master/MasterFormatError.h"

namespace Content::Check {

// A path that Find rejects as invalid is named like a missing one, so a finding about it still has
// a file to stand under.
std::string Content::FileOf(std::string_view resourcePath) const {
    try {
        if (const auto file = resources.Find(resourcePath)) {
            return Relative(*file);
        }
    } catch (const std::invalid_argument&) {
    }
    return std::string(resourcePath) + ".json";
}

// Works on the path text alone; both sides are normalized so that "." and ".." parts do not spoil
// the comparison.
std::string Content::Relative(const std::filesystem::path& file) const {
    return file.lexically_normal().lexically_relative(resources.Root().lexically_normal()).generic_string();
}

namespace {

// The reader's messages begin with the record and field ("MusicStageVariants[2].difficulty must
// be …"); that part is the place.
Problem Split(std::string file, const std::string& message) {
    // For "MusicStageVariants[2].difficulty must be …" the letters end at index 18, on the '[', so
    // the text up to the first space becomes the place. A message of another shape is kept whole,
    // with an empty place.
    std::size_t i = 0;
    while (i < message.size() && std::isalpha(static_cast<unsigned char>(message[i]))) {
        ++i;
    }
    const auto space = message.find(' ');
    if (i == 0 || i >= message.size() || message[i] != '[' || space == std::string::npos) {
        return {std::move(file), "", message};
    }
    return {std::move(file), message.substr(0, space), message.substr(space + 1)};
}

template <class Document>
std::optional<Document> Read(const Content& content, const char* path, Findings& findings) {
    const auto file = content.FileOf(path);
    try {
        Document document;
        from_json(Platform::ParseJsonText(content.resources.ReadText(path)), document);
        return document;
    } catch (const Velmora::Data::MasterFormatError& error) {
        auto problem = Split(file, error.what());
        findings.Add(problem.file, problem.place, problem.problem);
    } catch (const std::exception& error) {
        findings.Add(file, "", error.what());
    }
    return std::nullopt;
}

}  // namespace

// The documents are read independently, so a fault in one does not hide faults in the other.
void LoadMasters(Content& content, Findings& findings) {
    content.characters = Read<Velmora::Data::MstCharacters>(content, kCharactersPath, findings);
    content.stages = Read<Velmora::Data::MstMusicStages>(content, kStagesPath, findings);
}

}  // namespace Content::Check
