/*
 * Keeps a short, numbered series of copies of the save file in a folder beside it. The file names
 * carry all the bookkeeping: Add builds a name from the next sequence number and the time, and
 * List recovers both by parsing the names it finds. Add lists the folder twice, first to choose
 * the number and then, once the new copy is in place, to find which ones exceed the limit.
 */
#include "Velmora.Data/DataStore/SaveBackups.h"

#include <time.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "Platform/Services/AppPaths.h"
#include "SFStorage/ActualFile.h"
#include "SFStorage/Errors.h"
#include "SFStorage/MD5.h"

namespace Velmora::Data {
namespace {

// Empty text is refused, so std::stoll is not handed an empty sequence. The unsigned char matters
// because isdigit is undefined for negative values.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "<stem>-<sequence>-<YYYYMMDDTHHMMSSZ><extension>", or nothing for any other name.
std::optional<SaveBackups::Entry> Parse(const std::string& name, const std::string& stem,
                                        const std::string& extension) {
    const std::string prefix = stem + "-";
    // The length test comes first so that prefix and extension cannot overlap and the subtraction
    // for middle cannot wrap below zero.
    if (name.size() <= prefix.size() + extension.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
        return std::nullopt;
    }
    // For storage-000012-20260102T101112Z.bin this leaves 000012-20260102T101112Z, which splits at
    // the dash into sequence 12 and a 16-character stamp.
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    const auto dash = middle.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const std::string sequence = middle.substr(0, dash);
    const std::string stamp = middle.substr(dash + 1);
    // At most 18 digits fit in an int64, so stoll cannot overflow. The stamp is checked for its
    // shape only, not for being a real date.
    if (!AllDigits(sequence) || sequence.size() > 18 || stamp.size() != 16 || stamp[8] != 'T' || stamp[15] != 'Z' ||
        !AllDigits(stamp.substr(0, 8)) || !AllDigits(stamp.substr(9, 6))) {
        return std::nullopt;
    }
    SaveBackups::Entry entry;
    entry.name = name;
    entry.sequence = std::stoll(sequence);
    entry.writtenAt = fmt::format("{}-{}-{}T{}:{}:{}Z", stamp.substr(0, 4), stamp.substr(4, 2), stamp.substr(6, 2),
                                  stamp.substr(9, 2), stamp.substr(11, 2), stamp.substr(13, 2));
    return entry;
}

}  // namespace

std::string CompactUtcStamp(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                       utc.tm_min, utc.tm_sec);
}

SaveBackups::SaveBackups(std::string savePath, std::shared_ptr<SFStorage::IFile> file, Clock now)
    : savePath(std::move(savePath)),
      file(file ? std::move(file) : std::make_shared<SFStorage::ActualFile>()),
      now(std::move(now)) {}

std::string SaveBackups::Folder() const {
    return (std::filesystem::path(savePath).parent_path() / FolderName).string();
}

std::vector<SaveBackups::Entry> SaveBackups::List() const {
    const std::filesystem::path save(savePath);
    const std::string stem = save.stem().string();
    const std::string extension = save.extension().string();
    std::vector<Entry> entries;
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing; it gives an
    // empty list, as on the first Add.
    for (std::filesystem::directory_iterator it(Folder(), error), end; !error && it != end; it.increment(error)) {
        if (auto entry = Parse(it->path().filename().string(), stem, extension)) {
            entry->path = it->path().string();
            entries.push_back(std::move(*entry));
        }
    }
    // Compares sequence numbers rather than stamps, so a clock that was set back does not change
    // which backup is newest. The name only settles equal numbers.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.sequence != b.sequence ? a.sequence > b.sequence : a.name > b.name;
    });
    return entries;
}

void SaveBackups::Add() {
    Platform::EnsurePrivateDirectory(Folder());
    const auto existing = List();
    const std::int64_t sequence = existing.empty() ? 1 : existing.front().sequence + 1;
    const std::filesystem::path save(savePath);
    const std::string name =
        fmt::format("{}-{:06}-{}{}", save.stem().string(), sequence, CompactUtcStamp(now()), save.extension().string());
    // Copied under a name no listing takes, and renamed only once it reads back as the save: a
    // backup cut short never pushes a complete one out.
    const std::string incoming = (std::filesystem::path(Folder()) / (save.filename().string() + ".incoming")).string();
    // The working name, such as storage.bin.incoming, lacks the "storage-" prefix, so Parse
    // rejects it. If the copy or the comparison throws, the listed backups have not been touched.
    file->Copy(savePath, incoming);
    if (SFStorage::MD5::Compute(file->ReadAllBytes(incoming)) !=
        SFStorage::MD5::Compute(file->ReadAllBytes(savePath))) {
        throw SFStorage::IOError("the backup " + incoming + " does not read back as " + savePath);
    }
    file->Move(incoming, (std::filesystem::path(Folder()) / name).string());

    // Listed again so that the new backup is counted. With 10, 11 and 12 present, Add makes 13,
    // the list reads 13, 12, 11, 10, and index 3, number 10, is deleted.
    const auto all = List();
    for (std::size_t i = Kept; i < all.size(); ++i) file->Delete(all[i].path);
}

}  // namespace Velmora::Data
