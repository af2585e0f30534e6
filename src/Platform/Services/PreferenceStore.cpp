/*
 * Loads the preferences file once, in the constructor, and answers reads from memory. Each change
 * copies the whole JSON object, edits the copy and passes it to Store, which writes the file first
 * and adopts the copy only afterwards, so a failed write leaves the values in memory as they were.
 * Load keeps only entries of the tagged form, which lets the getters convert without checking
 * ranges. The damaged flag carries from Load to the next Store, which then moves the old file
 * aside before writing.
 */
#include "Platform/Services/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "Foundation/Log/Log.h"

#include "Platform/Services/AppPaths.h"
#include "Platform/Services/JsonText.h"

namespace Platform {
namespace {

// A value on disk is {"int": n}, {"float": x} or {"string": "..."}, so that the type it was
// written with survives a round trip (5.0 must not come back as the int 5).
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// An entry must have exactly one member: {"int": 1, "float": 2} is refused because its type would
// be ambiguous.
bool IsValidEntry(const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1) {
        return false;
    }
    const auto first = entry.begin();
    const auto& type = first.key();
    const auto& value = first.value();
    if (type == kInt) {
        // The parser stores non-negative integers as unsigned, and these are compared as unsigned.
        // Read as int64, 18446744073709551615 would turn into -1 and pass the range check below.
        if (value.is_number_unsigned()) {
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        }
        if (value.is_number_integer()) {
            const auto n = value.get<std::int64_t>();
            return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
        }
        return false;
    }
    if (type == kFloat) {
        // Beyond the float range the value would come back as an infinity (or worse).
        return value.is_number() && std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
    }
    return type == kString && value.is_string();
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
    throw std::runtime_error("cannot write preferences " + path.string() + ": " + what + ": " + std::strerror(errno));
}

// write may take fewer bytes than it was given, so the loop goes on from where it stopped: if 4 of
// 10 bytes are taken, the next call offers the 6 from offset 4. A call interrupted by a signal
// before writing anything is simply repeated.
void WriteAll(int fd, const std::string& text, const std::filesystem::path& path) {
    std::size_t written = 0;
    while (written < text.size()) {
        const auto n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("write", path);
        }
        written += static_cast<std::size_t>(n);
    }
}

// The new name made by a rename is part of the directory, so syncing the file alone would not make
// the rename survive a power loss.
void SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Fail("open directory", directory);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) {
        Fail("fsync directory", directory);
    }
}

// Temp file, fsync, rename over the old file, fsync the directory: at every moment the file
// on disk is either the old one or the new one, whole.
void ReplaceAtomically(const std::filesystem::path& file, const std::string& text) {
    // The temp file sits beside the target because rename cannot cross file systems. O_TRUNC
    // empties one left over from an interrupted run.
    auto temp = file;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Fail("create", temp);
    }
    // Until the rename the old file is untouched, so a failure here only has to close and remove
    // the temp file before passing the exception on.
    try {
        WriteAll(fd, text, temp);
        if (::fsync(fd) != 0) {
            Fail("fsync", temp);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // This stands outside the try so that a failing close is not followed by a second close of the
    // same descriptor.
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        Fail("close", temp);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        Fail("rename", file);
    }
    SyncDirectory(file.parent_path());
}

}  // namespace

PreferenceStore::PreferenceStore() : PreferenceStore(DefaultConfigDirectory()) {}

// file is built from the member directory, not from dir, which has already been moved from. This
// relies on directory being declared before file in the class.
PreferenceStore::PreferenceStore(std::filesystem::path dir) : directory(std::move(dir)), file(directory / FileName) {
    Load();
}

void PreferenceStore::Load() {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return;  // nothing stored yet
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json parsed;
    try {
        parsed = ParseJsonText(text.str());
    } catch (const nlohmann::json::exception&) {
        parsed = nlohmann::json();  // read as damaged below
    }
    // Valid JSON that is not an object, such as [], counts as damaged too, and so does an empty
    // file, which fails to parse.
    if (!parsed.is_object()) {
        damaged = true;
        Foundation::Log::Warning("preferences file {} is damaged; using defaults", file.string());
        return;
    }
    // One bad entry costs only itself; the others load as usual. The file is still marked damaged,
    // because the next write would otherwise lose the dropped entry for good.
    bool dropped = false;
    for (auto& [key, entry] : parsed.items()) {
        if (IsValidEntry(entry)) {
            values[key] = std::move(entry);
        } else {
            dropped = true;
        }
    }
    if (dropped) {
        damaged = true;
        Foundation::Log::Warning("preferences file {} holds unreadable values; using defaults for them", file.string());
    }
}

std::optional<std::int32_t> PreferenceStore::GetInt(std::string_view key) const {
    // Each entry carries one tag, checked by Load or written by a setter, so finding the tag is
    // enough for the conversion to succeed.
    const auto found = values.find(key);
    if (found == values.end() || !found->contains(kInt)) {
        return std::nullopt;
    }
    return (*found)[kInt].get<std::int32_t>();
}

std::optional<float> PreferenceStore::GetFloat(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end() || !found->contains(kFloat)) {
        return std::nullopt;
    }
    // Written from a float, so the narrowing gives back exactly what was stored.
    return static_cast<float>((*found)[kFloat].get<double>());
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end() || !found->contains(kString)) {
        return std::nullopt;
    }
    return (*found)[kString].get<std::string>();
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    auto next = values;
    // The double braces build an object with one member, so 7 is stored as {"int": 7}. Single
    // braces would build the array ["int", 7], which Load drops.
    next[std::string(key)] = {{kInt, value}};
    Store(std::move(next));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity: nlohmann would write null, and the next Load would drop the
    // entry as unreadable.
    if (!std::isfinite(value)) {
        throw std::invalid_argument("preference " + std::string(key) + " must be a finite number");
    }
    auto next = values;
    next[std::string(key)] = {{kFloat, static_cast<double>(value)}};
    Store(std::move(next));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto next = values;
    next[std::string(key)] = {{kString, std::string(value)}};
    Store(std::move(next));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    // Deleting an absent key returns before Store, so it neither writes nor moves a damaged file
    // aside.
    if (!HasKey(key)) {
        return;
    }
    auto next = values;
    next.erase(std::string(key));
    Store(std::move(next));
}

void PreferenceStore::Store(nlohmann::json next) {
    EnsurePrivateDirectory(directory);
    if (damaged) {
        // Keep what could not be read for whoever wants to look at it, instead of overwriting it.
        auto aside = file;
        aside += ".damaged";
        std::error_code error;
        std::filesystem::rename(file, aside, error);
        if (error) {
            Foundation::Log::Warning("cannot keep damaged preferences as {}: {}", aside.string(), error.message());
        }
        // Cleared even when the move failed, so that later writes do not move a good file aside.
        damaged = false;
    }
    ReplaceAtomically(file, next.dump(2) + "\n");
    values = std::move(next);
}

}  // namespace Platform
