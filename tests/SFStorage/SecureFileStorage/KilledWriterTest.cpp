/*
 * Kills a writing process at varying moments and checks that the storage file still reads back as
 * one complete version. The parent stores version 0; each round then forks a child that puts new
 * versions without end, kills it after 0 to 40 ms, and reads the file through a new
 * SecureFileStorage. The file is kept between rounds, so each child starts from whatever the
 * previous kill left behind.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "SFStorage/SecureFileStorage.h"
#include "support/ScratchDirectory.h"

namespace SFStorage {
namespace {

using Velmora::Testing::ScratchDirectory;

using Json = nlohmann::ordered_json;

// Each version carries its number twice, once in a long filler, so that a file mixing two
// versions could not pass for either.
Json Version(long number) {
    return Json{{"version", number}, {"filler", std::string(3000, static_cast<char>('a' + number % 26))}};
}

// Rebuilds the whole object from the number it reads, so a filler belonging to another letter
// fails the comparison.
bool IsAVersion(const Json& json) {
    if (!json.is_object() || !json.contains("version") || !json["version"].is_number_integer()) return false;
    return json == Version(json["version"].get<long>());
}

TEST(SecureFileStorage, AWriterKilledAtRandomMomentsLeavesOneWholeVersion) {
    ScratchDirectory scratch;
    const std::string path = scratch.File("storage.bin");
    SecureFileStorage(path, "pw").Put(Version(0));

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> pauseMicros(0, 40000);
    long readVersions = 0;
    for (int round = 1; round <= 30; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                SecureFileStorage storage(path, "pw");
                // Each round counts from its own base, round 3 from 300000, so a version number
                // also tells which round wrote it.
                for (long number = round * 100000L;; ++number) storage.Put(Version(number));
            } catch (...) {
                ::_exit(1);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child whose Put throws leaves through _exit(1), which is not death by signal, so a
        // writer error fails here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;

        Json read = SecureFileStorage(path, "pw").Get<Json>();
        ASSERT_TRUE(IsAVersion(read)) << "round " << round;
        readVersions = read["version"].get<long>();
    }
    // Version 0 came from the parent; a value above it proves that some child completed a Put.
    EXPECT_GT(readVersions, 0) << "the writer never finished a single write";
}

}  // namespace
}  // namespace SFStorage
