/*
 * Carries out the velmora-save subcommands, printing results as JSON on standard output and
 * raising failures as exceptions. How strictly a save is read depends on the purpose: Decrypt
 * accepts any JSON it can read, while Check and Backups go through UsableTables, which also wants
 * the tables to agree with each other. Encrypt puts its input through a coherence test of the same
 * kind before it writes. Restore leaves the choice and the swap to SaveRecovery. Encrypt and
 * Restore are the commands meant to change the save.
 */
#include "SaveCommands.h"

#include <filesystem>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "SFStorage/SecureFileStorage.h"
#include "Velmora.Data/DataStore/SaveBackups.h"
#include "Velmora.Data/DataStore/SaveCoherence.h"
#include "Velmora.Data/DataStore/SaveFileReader.h"
#include "Velmora.Data/DataStore/SaveRecovery.h"
#include "Velmora.Data/DataStore/Tables.h"

namespace VelmoraSave {
namespace {

using Json = nlohmann::ordered_json;
using Velmora::Data::SaveFileReader;
using Velmora::Data::Tables;

// Invalid UTF-8 in a message (a damaged file's bytes) must not make the report itself invalid.
std::string Dump(const Json& json, int indent = -1) {
    // An indent of -1 puts everything on one line, which the line-by-line reports need. Text
    // outside ASCII is written as it is, and bad bytes become the replacement character instead of
    // making dump throw.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json CountRecords(const Tables& tables) {
    return Json{{"migrations", tables.migrations.size()},   {"users", tables.users.size()},
                {"characters", tables.characters.size()},   {"characterVariants", tables.characterVariants.size()},
                {"musicStages", tables.musicStages.size()}, {"musicStageVariants", tables.musicStageVariants.size()}};
}

// Marked as never returning, so callers can use the optional straight after the test without an
// else branch.
[[noreturn]] void NotFound(const std::string& path) {
    throw std::runtime_error("not found : " + path);
}

// The tables of the save as the game opens them: readable and holding together.
Tables UsableTables(const Options& options, const std::string& path) {
    // An empty result means there is no such file and gets its own message. It must be ruled out
    // before the coherence test, which dereferences the tables.
    auto tables = SaveFileReader(options.passCode, nullptr).ReadTables(path);
    if (!tables) NotFound(path);
    SaveFileReader::RequireCoherent(path, *tables, nullptr);
    // The tables sit inside an optional, so a plain return would copy them; the move hands them
    // over instead.
    return std::move(*tables);
}

}  // namespace

int Decrypt(const Options& options) {
    // Any JSON at all: this is how a damaged save is looked at.
    const auto json = SaveFileReader(options.passCode, nullptr).ReadJson(options.path);
    if (!json) NotFound(options.path);
    std::cout << Dump(*json, options.pretty ? 2 : -1) << '\n';
    return 0;
}

int Encrypt(const Options& options) {
    // Reads standard input to its end before anything else happens. Empty input is not valid JSON
    // and fails in the parse below.
    const std::string text(std::istreambuf_iterator<char>(std::cin), {});
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw std::runtime_error(std::string("standard input is not JSON: ") + error.what());
    }
    Tables tables;
    try {
        // The conversion has its own catch, so the message tells broken JSON syntax from
        // well-formed JSON whose fields are missing or of the wrong type.
        tables = json.get<Tables>();
    } catch (const Json::exception& error) {
        throw std::runtime_error(std::string("standard input is not save data: ") + error.what());
    }
    // The game would refuse it at the next start; better to say so now and keep the file.
    if (auto problem = Velmora::Data::FindIncoherence(tables)) {
        throw std::runtime_error("standard input is not a save the game can open: " + *problem);
    }
    // The parsed JSON is stored, not the converted tables, so fields that the conversion does not
    // read are kept. The write comes last, after all three tests have passed.
    SFStorage::SecureFileStorage(options.path, options.passCode).Put(json);
    return 0;
}

// Unlike the other commands, this one catches its failures: a missing, unreadable or incoherent
// save is a result to report. Standard output gets one JSON line either way, and the status is 0
// or 1.
int Check(const Options& options) {
    Json report = {{"file", options.path}};
    try {
        const Tables tables = UsableTables(options, options.path);
        report["readable"] = true;
        report["records"] = CountRecords(tables);
        std::cout << Dump(report) << '\n';
        return 0;
    } catch (const std::exception& error) {
        report["readable"] = false;
        report["error"] = error.what();
        std::cout << Dump(report) << '\n';
        std::cerr << "velmora-save: " << error.what() << '\n';
        return 1;
    }
}

int Backups(const Options& options) {
    const Velmora::Data::SaveBackups folder(options.path, nullptr);
    const auto backups = Velmora::Data::SaveRecovery(options.path, options.passCode, nullptr, nullptr).Backups();
    // An empty list is not a failure. The note goes to standard error, standard output stays empty
    // and the status is still 0.
    if (backups.empty()) std::cerr << "velmora-save: no backups in " << folder.Folder() << '\n';
    for (const auto& backup : backups) {
        const std::string file = (std::filesystem::path(folder.Folder()) / backup.Name).string();
        Json line = {{"name", backup.Name},
                     {"file", file},
                     {"sequence", backup.Sequence},
                     {"written", backup.WrittenAt},
                     {"good", backup.IsGood()}};
        if (backup.IsGood()) {
            // A good backup is opened once more to count its records. A bad one has its problem
            // printed instead, so it does not stop the listing.
            line["records"] = CountRecords(UsableTables(options, file));
        } else {
            line["problem"] = *backup.Problem;
        }
        std::cout << Dump(line) << '\n';
    }
    return 0;
}

int Restore(const Options& options) {
    const auto restored =
        Velmora::Data::SaveRecovery(options.path, options.passCode, nullptr, nullptr).Restore(options.backup);
    // Reached when the restore has succeeded, since a failure is thrown. The line names the backup
    // used and what the replaced save was kept as.
    std::cout << Dump(Json{{"file", options.path}, {"restored", restored.Backup}, {"kept", restored.Kept}}) << '\n';
    return 0;
}

}  // namespace VelmoraSave
