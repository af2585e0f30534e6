// velmora-save: reads and writes the game's encrypted save file with the game's own code.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "Platform/Services/AppPaths.h"
#include "SaveCommands.h"
#include "Velmora.Data/DataStore/FileDataStore.h"
#include "Velmora.Data/DataStore/SaveFilePassCode.h"

namespace {

// The help text in main spells this name out as well, so the two must change together.
constexpr const char* PassCodeVariable = "VELMORA_SAVE_PASSCODE";

// Saves of a build with another pass code can be opened by naming it in the environment; it is
// never taken from the command line, where other users could see it.
std::string PassCode() {
    const char* value = std::getenv(PassCodeVariable);
    // A variable that is set but empty counts as not set, so clearing it in a shell brings back
    // the default pass code.
    if (value != nullptr && value[0] != '\0') return value;
    return std::string(Velmora::Data::DefaultSaveFilePassCode);
}

// FILE when given, else the save in the data directory.
std::string SavePath(const std::optional<std::string>& dataDir, const std::string& file, bool creating) {
    // A given FILE wins outright: the data directory is then neither looked up nor created.
    if (!file.empty()) return file;
    std::filesystem::path directory = dataDir ? std::filesystem::path(*dataDir) : Platform::DefaultDataDirectory();
    // The directory is made just for encrypt, which may be writing the first save. The commands
    // that need an existing save do not leave an empty directory behind when they find none.
    if (creating) Platform::EnsurePrivateDirectory(directory);
    return (directory / Velmora::Data::FileDataStore::DatabaseName).string();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Reads and writes the game's encrypted save file.\n"
        "FILE defaults to storage.bin in the data directory. Saves written with another pass code\n"
        "are opened by setting it in the environment variable VELMORA_SAVE_PASSCODE. The game keeps\n"
        "its last three saves in the folder \"backups\" beside FILE; a read is held to 64 MiB."};
    // With exactly one subcommand required, the last return in main can stand for restore without
    // a test.
    app.require_subcommand(1);
    // The optional tells an absent option from a given one. The option belongs to the program
    // itself, so it goes before the subcommand, as in "velmora-save --data-dir DIR check".
    std::optional<std::string> dataDir;
    // Each subcommand binds its FILE to this one string, which works because a run has a single
    // subcommand. It stays empty when FILE is left out, and SavePath then picks the default.
    std::string file;
    VelmoraSave::Options options;
    app.add_option("--data-dir", dataDir, "data directory (default $XDG_DATA_HOME/velmora)");

    auto* decrypt = app.add_subcommand("decrypt", "print the plaintext JSON of FILE");
    decrypt->add_option("FILE", file, "the save file");
    decrypt->add_flag("--pretty", options.pretty, "indent the JSON");
    auto* encrypt = app.add_subcommand("encrypt", "store the save data JSON read on standard input in FILE");
    encrypt->add_option("FILE", file, "the save file");
    auto* check = app.add_subcommand(
        "check",
        "say whether the game can open FILE (it reads and holds together) and how many records each table holds");
    check->add_option("FILE", file, "the save file");
    auto* backups = app.add_subcommand(
        "backups", "list the backups of FILE, newest first, one JSON line each, saying whether each can be used");
    backups->add_option("FILE", file, "the save file");
    auto* restore = app.add_subcommand(
        "restore",
        "put the newest good backup (or --backup NAME) in place of FILE, keeping what was there under a new name");
    restore->add_option("FILE", file, "the save file");
    restore->add_option("--backup", options.backup, "the backup's name, as `backups` lists it");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Prints the help or the error. The status is 0 for --help and CLI11's own non-zero code
        // for a bad argument.
        return app.exit(error);
    }

    try {
        // The pass code and path are worked out after parsing, so --help neither reads the
        // environment nor creates a directory. They are inside the try because finding or making
        // the directory can throw.
        options.passCode = PassCode();
        options.path = SavePath(dataDir, file, encrypt->parsed());
        // A subcommand tested as a boolean says whether it was the one on the command line.
        if (*decrypt) return VelmoraSave::Decrypt(options);
        if (*encrypt) return VelmoraSave::Encrypt(options);
        if (*check) return VelmoraSave::Check(options);
        if (*backups) return VelmoraSave::Backups(options);
        return VelmoraSave::Restore(options);
    } catch (const std::exception& error) {
        // Failures of the save's contents seldom arrive here from check, which reports those
        // itself and returns 1; the other commands rely on this handler for their message and
        // status.
        std::cerr << "velmora-save: " << error.what() << '\n';
        return 1;
    }
}
