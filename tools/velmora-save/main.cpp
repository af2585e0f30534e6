// velmora-save: reads and writes the game's encrypted save file with the game's own code.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Services/AppPaths.h"
#include "SFStorage/SecureFileStorage.h"
#include "Velmora.Data/DataStore/FileDataStore.h"
#include "Velmora.Data/DataStore/SaveFilePassCode.h"
#include "Velmora.Data/DataStore/Tables.h"

namespace {

using Json = nlohmann::ordered_json;
using Velmora::Data::Tables;

constexpr const char* PassCodeVariable = "VELMORA_SAVE_PASSCODE";

// Saves of a build with another pass code can be opened by naming it in the environment; it is
// never taken from the command line, where other users could see it.
std::string PassCode() {
    const char* value = std::getenv(PassCodeVariable);
    if (value != nullptr && value[0] != '\0') return value;
    return std::string(Velmora::Data::DefaultSaveFilePassCode);
}

struct Options {
    std::optional<std::string> dataDir;
    std::string file;
    bool pretty = false;
};

// FILE when given, else the save in the data directory.
std::string SavePath(const Options& options, bool creating) {
    if (!options.file.empty()) return options.file;
    std::filesystem::path directory =
        options.dataDir ? std::filesystem::path(*options.dataDir) : Platform::DefaultDataDirectory();
    if (creating) Platform::EnsurePrivateDirectory(directory);
    return (directory / Velmora::Data::FileDataStore::DatabaseName).string();
}

Json CountRecords(const Tables& tables) {
    return Json{{"migrations", tables.migrations.size()},   {"users", tables.users.size()},
                {"characters", tables.characters.size()},   {"characterVariants", tables.characterVariants.size()},
                {"musicStages", tables.musicStages.size()}, {"musicStageVariants", tables.musicStageVariants.size()}};
}

int Decrypt(const Options& options) {
    const std::string path = SavePath(options, false);
    Json json = SFStorage::SecureFileStorage(path, PassCode()).Get<Json>();
    std::cout << (options.pretty ? json.dump(2) : json.dump()) << '\n';
    return 0;
}

int Encrypt(const Options& options) {
    std::string text(std::istreambuf_iterator<char>(std::cin), {});
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw std::runtime_error(std::string("standard input is not JSON: ") + error.what());
    }
    try {
        (void)json.get<Tables>();
    } catch (const Json::exception& error) {
        throw std::runtime_error(std::string("standard input is not save data: ") + error.what());
    }
    const std::string path = SavePath(options, true);
    SFStorage::SecureFileStorage(path, PassCode()).Put(json);
    return 0;
}

int Check(const Options& options) {
    const std::string path = SavePath(options, false);
    Json report = {{"file", path}};
    try {
        Tables tables = SFStorage::SecureFileStorage(path, PassCode()).Get<Tables>();
        report["readable"] = true;
        report["records"] = CountRecords(tables);
        std::cout << report.dump() << '\n';
        return 0;
    } catch (const std::exception& error) {
        report["readable"] = false;
        report["error"] = error.what();
        std::cout << report.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
        std::cerr << "velmora-save: " << path << " cannot be read: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Reads and writes the game's encrypted save file.\n"
        "FILE defaults to storage.bin in the data directory. Saves written with another pass code\n"
        "are opened by setting it in the environment variable VELMORA_SAVE_PASSCODE."};
    app.require_subcommand(1);
    Options options;
    app.add_option("--data-dir", options.dataDir, "data directory (default $XDG_DATA_HOME/velmora)");

    auto* decrypt = app.add_subcommand("decrypt", "print the plaintext JSON of FILE");
    decrypt->add_option("FILE", options.file, "the save file");
    decrypt->add_flag("--pretty", options.pretty, "indent the JSON");
    auto* encrypt = app.add_subcommand("encrypt", "store the save data JSON read on standard input in FILE");
    encrypt->add_option("FILE", options.file, "the save file");
    auto* check = app.add_subcommand("check", "say whether FILE reads and how many records each table holds");
    check->add_option("FILE", options.file, "the save file");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }

    try {
        if (*decrypt) return Decrypt(options);
        if (*encrypt) return Encrypt(options);
        return Check(options);
    } catch (const std::exception& error) {
        std::cerr << "velmora-save: " << error.what() << '\n';
        return 1;
    }
}
