// Cue sheets and the sound files beside them are outside input: any sheet with any files must
// either load or be refused with an exception, and every cue of a sheet that loads must play
// through the mixer as numbers between -1 and 1.
//
// An input is the sheet's JSON, then each file after a line "--file NAME" (NAME of letters,
// digits, '.', '_' and '-'), so the fuzzer can change the sheet and its files together:
//
//   {"cues": [{"name": "A", "number": 0, "file": "a.wav"}]}
//   --file a.wav
//   RIFF...
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Foundation/Log/Log.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioPlayer.h"
#include "Platform/Audio/NullAudioBackend.h"

namespace {

constexpr std::string_view kMarker = "\n--file ";

// A scratch resources folder of this process, in memory where the system has one, removed
// when the run ends.
const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        const std::filesystem::path shm("/dev/shm");
        const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        return base / ("velmora-fuzz-cues-" + std::to_string(::getpid()));
    }();
    // Registered once the path exists, so that it runs before the path is destroyed.
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(root, ignored);
                                      }) == 0;
    (void)removedAtExit;
    return root;
}

bool SafeName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && name != "." && name != ".." &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
           });
}

void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lays the input out as Audio/Sheet.json and the files beside it.
void LayOut(std::string_view input) {
    const auto folder = Root() / "Audio";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    std::size_t next = input.find(kMarker);
    Write(folder / "Sheet.json", input.substr(0, next));
    while (next != std::string_view::npos) {
        const std::size_t nameStart = next + kMarker.size();
        const std::size_t nameEnd = input.find('\n', nameStart);
        if (nameEnd == std::string_view::npos) return;
        next = input.find(kMarker, nameEnd);
        const std::string_view name = input.substr(nameStart, nameEnd - nameStart);
        const std::string_view bytes =
            input.substr(nameEnd + 1, next == std::string_view::npos ? std::string_view::npos : next - nameEnd - 1);
        if (SafeName(name) && name != "Sheet.json") Write(folder / std::string(name), bytes);
    }
}

}  // namespace

// The system's decoders leak on some damaged files (libvorbis on a broken header); those are
// not ours to mend, and a leak of ours still shows.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier): the sanitizer's hook
    return "leak:libvorbis.so\nleak:libvorbisenc.so\nleak:libogg.so\nleak:libFLAC.so\nleak:libmpg123.so\n"
           "leak:libsndfile.so\nleak:libopus.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Foundation::Log::SetEchoToStandardError(false);
        return true;
    }();
    (void)quiet;

    LayOut(std::string_view(reinterpret_cast<const char*>(data), size));
    auto backend = std::make_unique<Platform::NullAudioBackend>(48000, 256, 0);
    auto* device = backend.get();
    Platform::AudioEngine engine(std::move(backend), Root());
    try {
        engine.LoadCueSheet("S", "Sheet");
    } catch (const std::runtime_error&) {
        return 0;  // refused with a message, as it should be
    }
    for (const auto& cue : engine.FindCueSheet("S")->Cues()) {
        auto player = engine.CreatePlayer();
        player->SetCueSheet("S");
        player->Play(cue.name);
        for (int i = 0; i < 4; ++i) {
            for (const float sample : device->Render(256)) {
                if (!(sample >= -1.0f && sample <= 1.0f)) __builtin_trap();
            }
        }
        if (engine.FindCueSheet("S")->Find(cue.number) == nullptr) __builtin_trap();
    }
    return 0;
}
