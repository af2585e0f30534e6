#pragma once

#include <filesystem>

#include "Platform/Inject/Container.h"

namespace Velmora::AppMain {

struct AudioOptions {
    // Open the sound card. Off, sound runs on the null device on the frame loop's clock, so a
    // headless run hears its music at the pace of its frames and tests never touch a device.
    bool soundDevice = false;
    // The resources folder; cue sheets are in its "Audio" folder.
    std::filesystem::path resources;
};

// The application's sound, single in the application scope and pumped once a frame:
// Platform::AudioEngine (itself) and the SoundManager of everything outside a play (itself,
// ISEPlayable, IBGMPlayable, IJinglePlayable, UIKit::IUISoundPlayable). A play makes its own
// MusicManager on the same engine.
void InstallAudio(Platform::Container& application, const AudioOptions& options);

}  // namespace Velmora::AppMain
