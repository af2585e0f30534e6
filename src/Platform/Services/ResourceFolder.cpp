/*
 * Reads text resources by relative path below one root folder and refuses paths that lead out of
 * it. The check has two stages: Resolve judges the path by its text alone, before the disk is
 * touched, and RefuseLinksOut then follows the symbolic links of something that exists. Find puts
 * both together with the list of extensions for ReadText, while ReadTexts takes a whole folder and
 * checks the links of each file in it.
 */
#include "Platform/Services/ResourceFolder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace Platform {
namespace {

// The order is the precedence: "a/b" tries a/b.json, then a/b.txt, then a/b itself. The empty
// entry lets a path that already has its extension match.
constexpr std::array<std::string_view, 3> kExtensions{".json", ".txt", ""};

// Whether path lies in root or below it; both fully resolved.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
    // mismatch compares whole path components, so /data/res2 is not taken to lie within /data/res,
    // as a plain string prefix test would have it.
    const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

std::string ReadWholeFile(const std::filesystem::path& file, std::string_view resourcePath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("not found : " + std::string(resourcePath));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw std::runtime_error("cannot read resource : " + std::string(resourcePath));
    }
    return text.str();
}

}  // namespace

ResourceFolder::ResourceFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path ResourceFolder::Resolve(std::string_view resourcePath) const {
    const std::filesystem::path relative{std::string(resourcePath)};
    // Joining an absolute path would discard root_ altogether. A ".." is refused as a whole
    // component wherever it stands, so "a/../b" fails while "a..b" passes. A backslash is an
    // ordinary character in a Linux path, so "..\b" would slip past the component test.
    const bool leaves = resourcePath.find('\\') != std::string_view::npos || relative.is_absolute() ||
                        std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
    if (leaves || resourcePath.empty()) {
        throw std::invalid_argument("resource path leaves the resources folder: " + std::string(resourcePath));
    }
    return root_ / relative;
}

void ResourceFolder::RefuseLinksOut(const std::filesystem::path& file, std::string_view resourcePath) const {
    std::error_code error;
    // The root is resolved as well, so it may itself be a link. canonical fails on a path that
    // does not exist, and any failure counts as a refusal.
    const auto root = std::filesystem::canonical(root_, error);
    const auto target = error ? std::filesystem::path() : std::filesystem::canonical(file, error);
    if (error || !IsWithin(target, root)) {
        throw std::invalid_argument("resource path leaves the resources folder through a link: " +
                                    std::string(resourcePath));
    }
}

std::optional<std::filesystem::path> ResourceFolder::Find(std::string_view resourcePath) const {
    const auto base = Resolve(resourcePath);
    std::error_code error;
    for (const auto extension : kExtensions) {
        auto candidate = base;
        // This appends to the name as it is; replace_extension would turn "song.v2" into
        // "song.json".
        candidate += std::string(extension);
        if (std::filesystem::is_regular_file(candidate, error)) {
            RefuseLinksOut(candidate, resourcePath);
            return candidate;
        }
    }
    return std::nullopt;
}

// Returns the exception for the caller to throw, and tells a missing root folder apart from a
// single missing resource.
std::runtime_error ResourceFolder::NotFound(std::string_view resourcePath) const {
    std::error_code error;
    if (!std::filesystem::is_directory(root_, error)) {
        return std::runtime_error(fmt::format("the resources folder {} is missing or not a folder (not found : {})",
                                              root_.string(), resourcePath));
    }
    return std::runtime_error("not found : " + std::string(resourcePath));
}

std::string ResourceFolder::ReadText(std::string_view resourcePath) const {
    const auto file = Find(resourcePath);
    if (!file) {
        throw NotFound(resourcePath);
    }
    return ReadWholeFile(*file, resourcePath);
}

std::vector<ResourceFolder::TextResource> ResourceFolder::ReadTexts(std::string_view folderPath) const {
    const auto folder = Resolve(folderPath);
    std::vector<TextResource> texts;
    std::error_code error;
    // A missing folder gives an empty list, unlike a missing file in ReadText, which throws.
    if (!std::filesystem::is_directory(folder, error)) {
        return texts;
    }
    RefuseLinksOut(folder, folderPath);
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            // stem drops the last extension, so intro.json is named "intro"; intro.txt beside it
            // would get the same name. Subfolders are not entered.
            const auto name = entry.path().stem().string();
            const auto resourcePath = std::string(folderPath) + "/" + name;
            RefuseLinksOut(entry.path(), resourcePath);
            texts.push_back({name, ReadWholeFile(entry.path(), resourcePath)});
        }
    }
    // Directory iteration has no defined order, so sorting keeps the result from depending on the
    // file system.
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return texts;
}

std::filesystem::path ResourceFolder::DefaultRoot() {
    if (const char* configured = std::getenv("VELMORA_RESOURCES"); configured != nullptr && configured[0] != '\0') {
        return configured;
    }
    std::error_code error;
    // build/bin/<program> -> <checkout>/resources
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Climbs from the program's folder: for /w/build/bin/game it tries /w/build/bin, /w/build
        // and /w, and stops at the file system root. Asking for CMakeLists.txt too keeps an
        // unrelated resources folder on the way from being picked.
        for (auto dir = executable.parent_path(); dir.has_relative_path(); dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "resources", error) &&
                std::filesystem::exists(dir / "CMakeLists.txt", error)) {
                return dir / "resources";
            }
        }
    }
    // This last resort is not checked for existence; if it is missing, NotFound names it when a
    // read fails.
    return std::filesystem::current_path(error) / "resources";
}

}  // namespace Platform
