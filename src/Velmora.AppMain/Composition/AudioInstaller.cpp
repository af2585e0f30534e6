#include "Velmora.AppMain/Composition/AudioInstaller.h"

#include <memory>

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Services/PreferenceStore.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Presentation/Audio/SoundManager.h"
#include "Velmora.Presentation/Audio/SystemCueSheets.h"
#include "Velmora.Presentation/Preferences/DesktopSettings.h"

namespace Velmora::AppMain {

using Platform::Container;
namespace P = Velmora::Presentation;

namespace {

// Once a frame, after the scenes: the device's callbacks are fitted and the menu sound's
// completions run.
class AudioPump {
public:
    AudioPump(std::shared_ptr<Platform::AudioEngine> engine, std::shared_ptr<P::SoundManager> sound)
        : engine_(std::move(engine)), sound_(std::move(sound)) {}
    void Tick() {
        engine_->Update();
        sound_->Update();
    }

private:
    std::shared_ptr<Platform::AudioEngine> engine_;
    std::shared_ptr<P::SoundManager> sound_;
};

}  // namespace

void InstallAudio(Container& application, const AudioOptions& options) {
    application.Bind<Platform::AudioEngine>().AsSelf().FromFactory([options](Container& c) {
        Platform::AudioEngineOptions audio;
        audio.headless = !options.soundDevice;
        audio.resourceRoot = options.resources;
        audio.clock = &c.Resolve<Platform::FrameLoop>()->Clock();
        // The player's choice on the preferences screen, taken at start.
        if (auto store = c.TryResolve<Platform::PreferenceStore>()) {
            audio.deviceName = P::DesktopSettings(*store).AudioDevice();
        }
        auto engine = std::shared_ptr<Platform::AudioEngine>(Platform::AudioEngine::Open(audio));
        // The sheets every screen and every play plays from; a stage's music comes with its play.
        P::LoadSystemCueSheets(*engine);
        return engine;
    });
    application.Bind<P::SoundManager>()
        .As<P::ISEPlayable, P::IBGMPlayable, P::IJinglePlayable, UIKit::IUISoundPlayable>()
        .AsSelf()
        .FromFactory([](Container& c) {
            return std::make_shared<P::SoundManager>(*c.Resolve<Platform::AudioEngine>(),
                                                     *c.Resolve<IPreferenceRepository>());
        });
    application.Bind<AudioPump>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<AudioPump>(c.Resolve<Platform::AudioEngine>(), c.Resolve<P::SoundManager>());
    });
}

}  // namespace Velmora::AppMain
