/*
 * Joins an output backend, the mixer it calls and the named cue sheets into one object. Opening
 * tries an SDL device first and falls back to a null device that keeps time without sound, so the
 * rest of the program runs the same either way. Sheets are held by shared pointer under a name;
 * loading or adding one under a name in use replaces it, and whoever holds the old one keeps it
 * alive.
 */
#include "Platform/Audio/AudioEngine.h"

#include <fmt/format.h>
#include "Foundation/Log/Log.h"

#include <cstdlib>
#include <stdexcept>

#include "Platform/Audio/AudioPlayer.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Audio/SdlAudioBackend.h"
#include "Platform/Services/ResourceFolder.h"

namespace Platform {

// The mixer takes its rate from the backend before the backend is moved from. That relies on
// mixer_ being declared before backend_ in the class; swapping the two members would read through
// an empty pointer.
AudioEngine::AudioEngine(std::unique_ptr<IAudioBackend> backend, std::filesystem::path resourceRoot)
    : mixer_(backend->SampleRate()), backend_(std::move(backend)), resourceRoot_(std::move(resourceRoot)) {
    backend_->Start(mixer_);
}

AudioEngine::~AudioEngine() {
    // Rendering must end while the mixer still exists. The members are then destroyed in reverse
    // order, the backend before the mixer.
    backend_->Stop();
}

std::unique_ptr<AudioEngine> AudioEngine::Open(const AudioEngineOptions& options) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const bool dummy = driver != nullptr && std::string_view(driver) == "dummy";
    if (!options.headless && !dummy) {
        try {
            auto sdl = std::make_unique<SdlAudioBackend>(options.sampleRate, options.bufferFrames, options.deviceName);
            Foundation::Log::Debug("audio: {} Hz, {} frames a buffer, {:.1f} ms of latency known", sdl->SampleRate(),
                                   sdl->BufferFrames(),
                                   1000.0 * static_cast<double>(sdl->ReportedLatencyFrames()) / sdl->SampleRate());
            // Inside the try block on purpose: a device that opens but fails to start also ends in
            // the null backend.
            return std::make_unique<AudioEngine>(std::move(sdl), options.resourceRoot);
        } catch (const std::exception& e) {
            Foundation::Log::Warning("{}; playing without sound", e.what());
        }
    }
    auto null = std::make_unique<NullAudioBackend>(options.sampleRate, options.bufferFrames);
    if (options.clock != nullptr) {
        null->SetClock([clock = options.clock] { return clock->Now(); });
    } else {
        null->SetClock([clock = Foundation::SteadyClock()] { return clock.Now(); });
    }
    null->SetFreeRunning(true);
    return std::make_unique<AudioEngine>(std::move(null), options.resourceRoot);
}

void AudioEngine::LoadCueSheet(const std::string& name, std::string_view assetName) {
    const ResourceFolder folder(resourceRoot_ / "Audio");
    std::optional<std::filesystem::path> file;
    try {
        file = folder.Find(assetName);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(fmt::format("cue sheet \"{}\": {}", assetName, e.what()));
    }
    if (!file || file->extension() != ".json") {
        throw std::runtime_error(fmt::format("not found : {}.json", (folder.Root() / assetName).string()));
    }
    // Load runs before the map is touched, so a sheet that fails to load leaves the earlier one of
    // that name in place.
    sheets_[name] = CueSheet::Load(name, *file, SampleRate());
}

void AudioEngine::AddCueSheet(const std::string& name, std::vector<Cue> cues) {
    for (auto& cue : cues) {
        cue.clip = WithFiniteSamples(std::move(cue.clip));
    }
    sheets_[name] = std::make_shared<const CueSheet>(name, std::move(cues));
}

void AudioEngine::RemoveCueSheet(const std::string& name) {
    sheets_.erase(name);
}

CueSheetPtr AudioEngine::FindCueSheet(const std::string& name) const {
    const auto found = sheets_.find(name);
    return found == sheets_.end() ? nullptr : found->second;
}

std::unique_ptr<AudioPlayer> AudioEngine::CreatePlayer(float volume) {
    return std::make_unique<AudioPlayer>(*this, volume);
}

}  // namespace Platform
