// The preferences screen from its shipped template, driven by pointer and keys as a player
// would, over settings in memory and a preference store in a scratch folder.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Render/Text.h"
#include "Platform/Services/PreferenceStore.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"
#include "PreferenceFakes.h"
#include "Velmora.Domain/UseCases/Preference/PreferenceUseCase.h"
#include "Velmora.Presentation/Play/Input/KeyBindingPreference.h"
#include "Velmora.Presentation/Preferences/DesktopSettings.h"
#include "Velmora.Presentation/Preferences/PreferencePresenter.h"
#include "Velmora.Presentation/Preferences/PreferenceScreens.h"
#include "Velmora.Presentation/Preferences/PreferenceViewController.h"
#include "Velmora.Presentation/Preferences/TapCalibrationViewController.h"
#include "support/ScratchDirectory.h"
#include "support/ScreenHost.h"

namespace Velmora::Presentation {
namespace {

using namespace Testing;
using Velmora::Testing::ScratchDirectory;
using Velmora::Testing::ScreenHost;

constexpr int kFinger = 0;
constexpr int kSettle = 30;  // frames for a panel's transition
// Prefix for paths inside the screen itself. Panels opened over it are not below this path, so
// tests reach them through Named.
const std::string kView = "Screen/Host/PreferenceView/";

class PreferenceScreenTest : public ::testing::Test {
protected:
    PreferenceScreenTest()
        : preferences(std::make_shared<RecordingPreferences>()),
          wireFrames(std::make_shared<RecordingWireFrames>()),
          sound(std::make_shared<RecordingSound>()),
          window(std::make_shared<RecordingWindow>()),
          store(std::make_shared<Platform::PreferenceStore>(scratch.Path())) {
        // The types and the template's repository are set up here, before Open builds and shows
        // the controller.
        RegisterPreferencesTypes(Platform::TypeRegistry::Default());
        screen.AddRepository("UI/Preferences/PreferenceViews");
        // Unlike the fake's own 5.0 and 1.0, so a label that shows these values must have read the
        // settings.
        preferences->speed = 5.5f;
        preferences->volume = 0.8f;
    }

    // Not part of the constructor, so a test can seed the settings before the screen loads them.
    // The presenter gets no URL callback; the privacy policy link is covered by the presenter's
    // own tests.
    void Open() {
        auto presenter = std::make_shared<PreferencePresenter>(std::make_shared<PreferenceUseCase>(preferences),
                                                               wireFrames, wireFrames, sound, nullptr);
        PreferenceDesktop desktop;
        // Key bindings and window settings share this one store, so whatever either writes lands
        // in the scratch folder that a test can open again.
        desktop.store = store;
        desktop.keyBindings = std::make_shared<KeyBindingPreference>(*store);
        desktop.settings = std::make_shared<DesktopSettings>(*store);
        desktop.window = window;
        desktop.audioDevices = {"Headphones", "Speakers"};
        // The host's own keyboard and clock are passed by address, so simulated key presses and
        // stepped frames reach the screen.
        desktop.keyboard = &screen.host.Keys();
        desktop.clock = &screen.host.Loop().Clock();
        controller = std::make_shared<PreferenceViewController>(presenter, sound, desktop);
        screen.Show(controller);
    }
    std::string Text(const std::string& path) const { return screen.host.TextOf(kView + path); }
    // Two frames run after the click, so a test reads labels and settings once the screen has had
    // time to react.
    void Click(const std::string& path) {
        screen.host.Click(kView + path, kFinger);
        screen.host.Step(2);
    }
    // The path must hold a Toggle: the component pointer is dereferenced without a check.
    Platform::Toggle& Toggle(const std::string& path) {
        return *screen.host.Get(kView + path).GetComponent<Platform::Toggle>();
    }
    // An object of a panel, which is a window of its own, by its name in the template.
    const Platform::GameObject* Named(const std::string& name) {
        const Platform::GameObject* found = nullptr;
        for (Platform::GameObject* root : screen.host.GetScene().RootObjects()) {
            root->Walk(false, [&](const Platform::GameObject& o) {
                if (o.Name() == name) found = &o;
                return found == nullptr;
            });
        }
        return found;
    }
    void Key(int key) {
        screen.host.KeyPress(key);
        screen.host.Step(2);
    }

    // Members are destroyed in reverse order: the fixture lets go of the controller and the store
    // before the scratch folder, and of the host last. The store's initialiser also needs the
    // scratch folder to exist already.
    ScreenHost screen;
    ScratchDirectory scratch;
    std::shared_ptr<RecordingPreferences> preferences;
    std::shared_ptr<RecordingWireFrames> wireFrames;
    std::shared_ptr<RecordingSound> sound;
    std::shared_ptr<RecordingWindow> window;
    std::shared_ptr<Platform::PreferenceStore> store;
    std::shared_ptr<PreferenceViewController> controller;
};

TEST_F(PreferenceScreenTest, LoadingShowsTheSettingsAndStoresNothing) {
    // All three differ from the fake's defaults of 0, on and English, so a view that ignored the
    // settings would fail.
    preferences->offset = -2.5f;
    preferences->cutIn = false;
    preferences->language = Language::Japanese;
    Open();
    EXPECT_EQ(Text("Play/Speed/ValueBack/Value"), "5.5");
    EXPECT_EQ(Text("Play/Timing/ValueBack/Value"), "-2.5");
    EXPECT_EQ(Text("Play/VolumeValue"), "80");
    EXPECT_FALSE(Toggle("Play/CutIn/On").IsOn());
    EXPECT_TRUE(Toggle("Play/CutIn/Off").IsOn());
    EXPECT_TRUE(screen.host.Get(kView + "Desktop/Languages/Japanese/Marker").ActiveSelf());
    EXPECT_FALSE(screen.host.Get(kView + "Desktop/Languages/English/Marker").ActiveSelf());
    // Filling sliders and toggles from stored values must not be taken for the player's input,
    // which would store the values again or play a tap.
    EXPECT_TRUE(preferences->writes.empty());
    EXPECT_TRUE(sound->played.empty());
}

TEST_F(PreferenceScreenTest, ButtonsSliderAndTogglesStoreAtOnce) {
    Open();
    Click("Play/Speed/FastForward");
    Click("Play/Speed/Wind");
    // 5.5 plus one is 6.5, and less a tenth 6.4.
    EXPECT_EQ(Text("Play/Speed/ValueBack/Value"), "6.4");
    EXPECT_EQ(preferences->speed, 6.4f);
    Click("Play/Timing/Minus");
    EXPECT_EQ(Text("Play/Timing/ValueBack/Value"), "-0.5");

    // The slider runs from 0 to 100 and the setting from 0 to 1, so 55 is stored as 0.55.
    screen.host.Get(kView + "Play/Volume").GetComponent<Platform::Slider>()->SetValue(55);
    screen.host.Step();
    EXPECT_FLOAT_EQ(preferences->volume, 0.55f);
    EXPECT_EQ(Text("Play/VolumeValue"), "55");

    Click("Play/CutIn/Off");
    EXPECT_FALSE(preferences->cutIn);
    EXPECT_FALSE(Toggle("Play/CutIn/On").IsOn());
    Click("Play/CutIn/Off");  // the one already on stays on, and nothing more is stored
    Click("Play/CutIn/On");
    EXPECT_TRUE(preferences->cutIn);
    // Three clicks make two stores, off and then on, as the repeated Off adds none. The Tap count
    // spans the whole test, so the speed and timing buttons must not add that sound either.
    EXPECT_EQ(std::count(preferences->writes.begin(), preferences->writes.end(), "CutIn"), 2);
    EXPECT_EQ(std::count(sound->played.begin(), sound->played.end(), "Tap"), 2);

    Click("Play/Preview");
    EXPECT_EQ(sound->played.back(), "PreviewTap");
    // The chip that is on is drawn in the accent blue.
    screen.host.Step();
    // Colours read as red, green, blue, alpha. The points are fixed places on the laid-out screen,
    // so moving the chips in the template means moving these too.
    EXPECT_EQ(screen.PixelAt(100, 470), 0x4C5CFFFFu);
    EXPECT_NE(screen.PixelAt(300, 470), 0x4C5CFFFFu);
}

TEST_F(PreferenceScreenTest, LanguageButtonsAskOnlyForAnotherLanguage) {
    Open();
    // English is what the settings already hold, so this click must ask nothing.
    Click("Desktop/Languages/English");
    EXPECT_TRUE(wireFrames->calls.empty());
    Click("Desktop/Languages/Chinese");
    ASSERT_EQ(wireFrames->calls, (std::vector<std::string>{"ShowLanguageChangeAlert"}));
    wireFrames->AnswerOK();
    EXPECT_EQ(preferences->language, Language::ChineseTraditional);
    EXPECT_EQ(wireFrames->calls.back(), "Restart");
}

TEST_F(PreferenceScreenTest, SideButtonsLeadToTheirScreens) {
    Open();
    const std::pair<const char*, const char*> rows[] = {
        {"About/HowToPlay", "ShowTutorial"},      {"About/License", "ShowLicense"},
        {"About/Terms", "ShowTermsOfUse"},        {"About/Notice", "ShowAttention"},
        {"About/ReleaseNote", "ShowReleaseNote"}, {"Header/Back", "Back"}};
    for (const auto& [button, call] : rows) {
        Click(button);
        // The button's name goes into the failure message, since all rows share this one check.
        EXPECT_EQ(wireFrames->calls.back(), call) << button;
    }
}

TEST_F(PreferenceScreenTest, WindowAndSoundDeviceAreStoredAndTheWindowFollows) {
    Open();
    // Each click moves a setting on to its next choice, and the label shows the new one.
    Click("Desktop/WindowMode");
    EXPECT_EQ(Text("Desktop/WindowMode/Label"), "Full screen");
    Click("Desktop/WindowSize");
    EXPECT_EQ(Text("Desktop/WindowSize/Label"), "1600 × 900");
    // The list starts at the system's default, so the first click reaches Headphones and the
    // second Speakers.
    Click("Desktop/AudioDevice");
    Click("Desktop/AudioDevice");
    EXPECT_EQ(Text("Desktop/AudioDevice/Label"), "Speakers");
    // Two and not four: mode and size are applied to the window, but the sound device is not. The
    // size click passes the mode chosen before it, so the last entry holds both.
    ASSERT_EQ(window->applied.size(), 2u);
    EXPECT_EQ(window->applied.back().mode, WindowMode::FullScreen);
    EXPECT_EQ(window->applied.back().size, (WindowSize{1600, 900}));

    // A new store on the same folder reads them back, as the next start does.
    Platform::PreferenceStore again(scratch.Path());
    DesktopSettings stored(again);
    EXPECT_EQ(stored.Mode(), WindowMode::FullScreen);
    EXPECT_EQ(stored.Size(), (WindowSize{1600, 900}));
    EXPECT_EQ(stored.AudioDevice(), "Speakers");
    Click("Desktop/AudioDevice");  // round to the system's default
    EXPECT_EQ(DesktopSettings(*store).AudioDevice(), "");
}

TEST_F(PreferenceScreenTest, AKeyAnotherLaneHoldsIsRefusedAndAFreeOneIsStored) {
    Open();
    Click("Desktop/KeyBindings");
    // The panel has to finish its transition first, because the slots are clicked at their place
    // on the screen.
    screen.host.Step(kSettle);
    ASSERT_EQ(screen.ModalWindows(), 1u);

    // The panel is a window of its own; its slots are found by the name the template gives them.
    const auto slot = [this](int index) { return Named("Slot" + std::to_string(index)); };
    ASSERT_NE(slot(0), nullptr);
    // Reads the text afresh on each call. The message lies under the slots' common parent, hence
    // the way through slot 0.
    const auto message = [&] {
        return slot(0)->Parent()->Find("MessageBack/Message")->GetComponent<Platform::Text>()->GetText();
    };
    screen.host.ClickAt(screen.host.ScreenCenterOf(slot(0)->Path()), kFinger);
    screen.host.Step(2);
    // The ellipsis marks a slot that waits for a key.
    EXPECT_EQ(slot(0)->Find("Label")->GetComponent<Platform::Text>()->GetText(), "…");

    Key(SDLK_x);
    EXPECT_EQ(message(), "X already plays lane 2 press: choose another key.");
    // The key is absent altogether: a refusal must not write even the unchanged bindings.
    EXPECT_FALSE(store->HasKey(KeyBindingPreference::Key));
    Key(SDLK_ESCAPE);  // ends the wait; the panel stays
    screen.host.Step(kSettle);
    EXPECT_EQ(message(), "Nothing changed.");
    EXPECT_EQ(screen.ModalWindows(), 1u);

    screen.host.ClickAt(screen.host.ScreenCenterOf(slot(7)->Path()), kFinger);
    screen.host.Step(2);
    Key(SDLK_q);
    EXPECT_EQ(message(), "Q now plays lane 2 flick.");
    Platform::PreferenceStore again(scratch.Path());
    // Slot 7 edits entry 7 of the bindings, lane 2's flick. Reading through a new store shows that
    // the key reached the folder and not just memory.
    EXPECT_EQ(KeyBindingPreference(again).Load().Bindings[7].Key, SDLK_q);

    screen.host.ClickAt(screen.host.ScreenCenterOf(slot(0)->Parent()->Find("Reset")->Path()), kFinger);
    screen.host.Step(2);
    EXPECT_TRUE(KeyBindingPreference(*store).Load() == KeyBindings::Default());
}

TEST_F(PreferenceScreenTest, CalibrationMeasuresTheTapsAndSavesTheOffset) {
    // Neither zero nor the expected 3.0, so the save has to replace the old offset; adding to it
    // would give -1.0.
    preferences->offset = -4.0f;
    Open();
    Click("Play/Timing/Calibrate");
    screen.host.Step(kSettle);
    const Platform::GameObject* view = Named("TapCalibrationView");
    ASSERT_NE(view, nullptr);
    // The panel's controller is reached through its view. The cast gives null if the delegate is
    // of another type, hence the assert below.
    auto* panel =
        dynamic_cast<TapCalibrationViewController*>(view->GetComponent<TapCalibrationView>()->LifecycleDelegate());
    ASSERT_NE(panel, nullptr);
    panel->OnStartCalibration();
    // Tap 50 ms after every click; one beat tapped twice, far off.
    int heard = 0;
    // The loop normally ends when the session is gone; the limit of 780 frames keeps one that
    // never finishes from hanging the test.
    for (int frame = 0; frame < 60 * 13 && panel->Session(); ++frame) {
        screen.host.Step();
        // The session is asked for again because the step just taken may have ended it.
        if (panel->Session() && panel->Session()->ClicksPlayed() > heard) {
            heard = panel->Session()->ClicksPlayed();
            const double now = screen.host.Loop().Clock().Now();
            // The time stamp lies 50 ms ahead of the frame that played the click, so the measured
            // error comes from the stamp and not from the frame in which the key arrives.
            screen.host.Keys().SendKeyDown({SDLK_SPACE, false, now + 0.050});
            screen.host.Keys().SendKeyUp({SDLK_SPACE, false, now + 0.060});
            // The extra tap is 0.2 s late while the other twenty are 0.05 s late, so the estimate
            // drops it: dropped is 1 and the offset stays at 50 ms.
            if (heard == 5) screen.host.Keys().SendKeyDown({SDLK_v, false, now + 0.2});
        }
    }
    EXPECT_EQ(heard, 20);
    ASSERT_TRUE(panel->Estimate().has_value());
    EXPECT_NEAR(panel->Estimate()->offsetSeconds, 0.050, 1e-6);
    EXPECT_EQ(panel->Estimate()->dropped, 1u);
    EXPECT_NE(sound->played.size(), 0u);
    panel->OnSaveCalibration();
    screen.host.Step(kSettle);
    EXPECT_FLOAT_EQ(preferences->offset, 3.0f);  // 50 ms in 1/60 s
    EXPECT_EQ(Text("Play/Timing/ValueBack/Value"), "3.0");
    // Saving also closes the panel, which leaves the preferences screen with its new value.
    EXPECT_EQ(screen.ModalWindows(), 0u);
}

}  // namespace
}  // namespace Velmora::Presentation
