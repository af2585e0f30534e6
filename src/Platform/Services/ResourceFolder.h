#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The read-only game content, addressed by resource path: "Scores/stage1_normal",
// "Masters/MstCharacters". A path names a file without its extension; the first of
// ".json", ".txt" or no extension that exists is the resource. Paths never leave the
// folder: absolute paths, ".." and backslashes are refused.
class ResourceFolder {
public:
    explicit ResourceFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // The file behind a resource path, or nothing when no such resource exists.
    // Throws std::invalid_argument for a path that would leave the folder.
    std::optional<std::filesystem::path> Find(std::string_view resourcePath) const;
    bool Exists(std::string_view resourcePath) const { return Find(resourcePath).has_value(); }

    // The whole text of a resource. Throws std::runtime_error "not found : <path>" when it is
    // missing or unreadable.
    std::string ReadText(std::string_view resourcePath) const;

    struct TextResource {
        std::string name;  // file name without extension
        std::string text;
    };
    // Every text resource directly in a folder, sorted by name; empty when the folder is missing.
    std::vector<TextResource> ReadTexts(std::string_view folderPath) const;

    // The folder the game runs with: $VELMORA_RESOURCES, else "resources" beside the
    // executable's build tree or the working directory.
    static std::filesystem::path DefaultRoot();

private:
    std::filesystem::path Resolve(std::string_view resourcePath) const;

    std::filesystem::path root_;
};

}  // namespace Platform
