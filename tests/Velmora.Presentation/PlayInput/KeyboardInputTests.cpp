/*
 * Sends key events through a Platform::Keyboard to a KeyboardInputController and compares the
 * delegate calls that come out, then checks how the bindings behind it are written as text, parsed
 * and stored. A binding ties a key to an action, a lane and its neighbours; the text holds just
 * the keys, so their position in it decides the rest. Stored text that does not parse gives the
 * default bindings, and the controller takes whatever bindings it is handed.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "Platform/Services/PreferenceStore.h"
#include "PlayInputFakes.h"
#include "Velmora.Presentation/Play/Input/KeyBindingPreference.h"
#include "Velmora.Presentation/Play/Input/KeyboardInputController.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

namespace Velmora::Presentation {
namespace {

struct Rig {
    Platform::Keyboard keyboard;
    Testing::RecordingInputDelegate delegate;
    KeyboardInputController controller{keyboard, delegate};

    // Clears the calls first, so the returned text belongs to this one event. The delegate's
    // pointers are not cleared and keep growing over a test.
    std::string Down(int key, bool repeat = false) {
        delegate.calls.clear();
        keyboard.SendKeyDown({key, repeat, 0.0});
        return delegate.Calls();
    }
    std::string Up(int key) {
        delegate.calls.clear();
        keyboard.SendKeyUp({key, false, 0.0});
        return delegate.Calls();
    }
};

TEST(KeyboardInput, TheDefaultTable) {
    const struct {
        int key;
        const char* down;
        const char* up;
    } table[] = {
        {SDLK_z, "StartPress 0 [1]", "EndPress 0 [1]"},
        {SDLK_x, "StartPress 1 [0 2]", "EndPress 1 [0 2]"},
        {SDLK_c, "StartPress 2 [1]", "EndPress 2 [1]"},
        {SDLK_b, "StartPress 3 [4]", "EndPress 3 [4]"},
        {SDLK_n, "StartPress 4 [3 5]", "EndPress 4 [3 5]"},
        {SDLK_m, "StartPress 5 [4]", "EndPress 5 [4]"},
        {SDLK_a, "FlickUp 0 [1]", ""},
        {SDLK_s, "FlickUp 1 [0 2]", ""},
        {SDLK_d, "FlickUp 2 [1]", ""},
        {SDLK_h, "FlickUp 3 [4]", ""},
        {SDLK_j, "FlickUp 4 [3 5]", ""},
        {SDLK_k, "FlickUp 5 [4]", ""},
        {SDLK_v, "", ""},
    };
    // A fresh Rig for each row keeps one key's held state from leaking into the next. The key code
    // doubles as the pointer Id, which lets several keys act as separate fingers.
    for (const auto& row : table) {
        SCOPED_TRACE(SDL_GetKeyName(row.key));
        Rig rig;
        EXPECT_EQ(rig.Down(row.key), row.down);
        if (!rig.delegate.pointers.empty()) {
            EXPECT_EQ(rig.delegate.pointers[0].Id, row.key);
        }
        EXPECT_EQ(rig.Up(row.key), row.up);
    }
}

TEST(KeyboardInput, HoldingAPressKeyIsOnePressUntilItLifts) {
    Rig rig;
    EXPECT_EQ(rig.Down(SDLK_z), "StartPress 0 [1]");
    EXPECT_EQ(rig.Down(SDLK_z, true), "");
    EXPECT_EQ(rig.Down(SDLK_z, true), "");
    EXPECT_EQ(rig.Up(SDLK_z), "EndPress 0 [1]");
    // The first lift already ended the press, so a second one finds nothing held.
    EXPECT_EQ(rig.Up(SDLK_z), "");
    EXPECT_EQ(rig.Down(SDLK_z), "StartPress 0 [1]");
}

TEST(KeyboardInput, AFlickKeyFlicksOnEveryKeyDownEvent) {
    Rig rig;
    EXPECT_EQ(rig.Down(SDLK_j), "FlickUp 4 [3 5]");
    EXPECT_EQ(rig.Down(SDLK_j, true), "FlickUp 4 [3 5]");
}

TEST(KeyboardInput, EachKeyCarriesItsEventsStamp) {
    Rig rig;
    rig.keyboard.SendKeyDown({SDLK_x, false, 4.25});
    rig.keyboard.SendKeyUp({SDLK_x, false, 4.5});
    ASSERT_EQ(rig.delegate.pointers.size(), 2u);
    EXPECT_DOUBLE_EQ(rig.delegate.pointers[0].Time, 4.25);
    EXPECT_DOUBLE_EQ(rig.delegate.pointers[1].Time, 4.5);
}

TEST(KeyboardInput, NewBindingsEndWhatTheOldKeysHeld) {
    Rig rig;
    rig.Down(SDLK_z);
    rig.delegate.calls.clear();
    // Z is down when its binding goes away. Its later key-up would no longer match a binding, so
    // SetBindings() itself has to end the press, or lane 0 would stay pressed.
    auto keys = KeyBindings::Default();
    keys.Bindings[0].Key = SDLK_q;
    rig.controller.SetBindings(keys);
    EXPECT_EQ(rig.delegate.Calls(), "EndPress 0 [1]");
    EXPECT_EQ(rig.Down(SDLK_z), "");
    EXPECT_EQ(rig.Down(SDLK_q, true), "");  // held since before it was bound
    EXPECT_EQ(rig.Down(SDLK_q), "StartPress 0 [1]");
}

TEST(KeyBindingsText, RoundTripsAndRefusesWhatIsNotTwelveDistinctKeys) {
    EXPECT_EQ(KeyBindings::Default().ToText(), "Z,X,C,B,N,M,A,S,D,H,J,K");
    // Keys are listed as six presses for lanes 0 to 5, then six flicks for the same lanes. So
    // entry 4 (Down) presses lane 4 with neighbours 3 and 5, and entry 6 (1) is the flick of lane
    // 0. Spaces around a name are dropped.
    const auto parsed = KeyBindings::FromText("Q, W ,E,Left,Down,Right,1,2,3,8,9,0");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Bindings[3].Key, SDLK_LEFT);
    EXPECT_EQ(parsed->Bindings[4].Neighbors, (LaneList{3, 5}));
    EXPECT_EQ(parsed->Bindings[6].Action, KeyAction::Flick);
    EXPECT_EQ(KeyBindings::FromText(parsed->ToText()), parsed);
    // Refused here: too few keys, thirteen keys, Z used twice, an unknown key name, and a last
    // entry left blank.
    for (const char* bad : {"", "Z,X,C", "Z,X,C,B,N,M,A,S,D,H,J,K,L", "Z,Z,C,B,N,M,A,S,D,H,J,K",
                            "Z,X,C,B,N,M,A,S,D,H,J,NoSuchKey", "Z,X,C,B,N,M,A,S,D,H,J,"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(KeyBindings::FromText(bad));
    }
}

// Loads through a second store on the same directory, so the keys must have been written there and
// cannot come from the first store's memory.
KeyBindings ReadBack(const std::filesystem::path& dir) {
    Platform::PreferenceStore fresh(dir);
    return KeyBindingPreference(fresh).Load();
}

TEST(KeyBindingPreferenceStore, KeysComeFromThePreferencesAndFallBackToTheDefault) {
    Testing::ScratchDirectory dir;
    Platform::PreferenceStore store(dir.Path());
    KeyBindingPreference preference(store);
    EXPECT_EQ(preference.Load(), KeyBindings::Default());

    auto keys = KeyBindings::Default();
    keys.Bindings[1].Key = SDLK_SPACE;
    preference.Save(keys);
    EXPECT_EQ(ReadBack(dir.Path()), keys);

    store.SetString(KeyBindingPreference::Key, "Z,Z");
    // Starts after the earlier loads, so the one counted message belongs to the load of the bad
    // text.
    Testing::LogCapture log;
    EXPECT_EQ(preference.Load(), KeyBindings::Default());
    EXPECT_EQ(log.CountContaining("Velmora/KeyBindings"), 1);
    EXPECT_EQ(store.GetString(KeyBindingPreference::Key), "Z,Z");  // kept for the player to mend

    preference.Reset();
    EXPECT_FALSE(store.HasKey(KeyBindingPreference::Key));
}

TEST(KeyBindingPreferenceStore, TheControllerPlaysOnTheStoredKeys) {
    Testing::ScratchDirectory dir;
    Platform::PreferenceStore store(dir.Path());
    // O is the fifth key, hence a press on lane 4. N, a press key by default, is not in this text
    // and must stay silent.
    store.SetString(KeyBindingPreference::Key, "Q,W,E,I,O,P,A,S,D,H,J,K");
    Platform::Keyboard keyboard;
    Testing::RecordingInputDelegate delegate;
    KeyboardInputController controller(keyboard, delegate, KeyBindingPreference(store).Load());
    keyboard.SendKeyDown({SDLK_o, false, 0.0});
    keyboard.SendKeyDown({SDLK_n, false, 0.0});
    EXPECT_EQ(delegate.Calls(), "StartPress 4 [3 5]");
}

}  // namespace
}  // namespace Velmora::Presentation
