#pragma once

#include <string>

// The subcommands of velmora-save. Each works on one save file, reads it with the game's own
// code and returns the exit status; errors are thrown with a message that names the file.
namespace VelmoraSave {

struct Options {
    std::string path;      // the save file
    std::string passCode;  // never from the command line
    bool pretty = false;
    std::string backup;  // restore: the backup's name; empty for the newest good one
};

int Decrypt(const Options& options);
int Encrypt(const Options& options);
int Check(const Options& options);
int Backups(const Options& options);
int Restore(const Options& options);

}  // namespace VelmoraSave
