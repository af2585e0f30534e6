#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The read-only game content, addressed by resource path: "Scores/stage1_normal",
// "Masters/MstCharacters". A path names a file without its extension; the first of
// ".json", ".txt" or no extension that exists is the resource. Paths never leave the
// folder: absolute paths, ".." and backslashes are refused, and so is a resource that symbolic
// links lead out of it (links from one place in the folder to another are fine).
class ResourceFolder {
public:
    explicit ResourceFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // The file behind a resource path, or nothing when no such resource exists.
    // Throws std::invalid_argument for a path that would leave the folder, by its name or
    // through a link.
    std::optional<std::filesystem::path> Find(std::string_view resourcePath) const;
    bool Exists(std::string_view resourcePath) const { return Find(resourcePath).has_value(); }

    // The whole text of a resource. Throws std::runtime_error "not found : <path>" when it is
    // missing or unreadable (NotFound).
    std::string ReadText(std::string_view resourcePath) const;
    // The error for a resource that is not there: "not found : <path>", or, when the folder
    // itself is missing, one that names the folder.
    std::runtime_error NotFound(std::string_view resourcePath) const;

    struct TextResource {
        std::string name;  // file name without extension
        std::string text;
    };
    // Every text resource directly in a folder, sorted by name; empty when the folder is missing.
    // Throws std::invalid_argument when the folder or one of its files leads out through a link.
    std::vector<TextResource> ReadTexts(std::string_view folderPath) const;

    // The folder the game runs with: $VELMORA_RESOURCES, else "resources" beside the
    // executable's build tree or the working directory.
    static std::filesystem::path DefaultRoot();

private:
    std::filesystem::path Resolve(std::string_view resourcePath) const;
    // Throws std::invalid_argument when an existing file or folder lies outside the root once
    // every link is followed.
    void RefuseLinksOut(const std::filesystem::path& file, std::string_view resourcePath) const;

    std::filesystem::path root_;
};

}  // namespace Platform
