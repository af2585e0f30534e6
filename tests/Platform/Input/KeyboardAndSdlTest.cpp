/*
 * Feeds hand-made key and SDL events into the keyboard and the SDL input adapter and checks what
 * listeners and scene components receive. Keyboard events are observed through subscriptions.
 * Pointer events pass from SdlInput through the host's pointer dispatcher to a component on a box
 * that covers the whole 200 by 100 screen, so position never decides whether a press is heard. No
 * window or real device takes part.
 */
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/SdlInput.h"
#include "Platform/Render/Image.h"
#include "Platform/Testing/UiBuilder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace Platform {
namespace {

TEST(KeyboardTest, EscapeIsTheBackKeyOncePerPress) {
    Keyboard keyboard;
    std::vector<int> downs;
    int backs = 0;
    auto s1 = keyboard.KeyDown().Subscribe([&](const KeyEvent& e) { downs.push_back(e.key); });
    auto s2 = keyboard.BackPressed().Subscribe([&](const Foundation::Unit&) { ++backs; });
    keyboard.SendKeyDown({SDLK_z, false});
    EXPECT_TRUE(keyboard.IsHeld(SDLK_z));
    keyboard.SendKeyDown({SDLK_ESCAPE, false});
    // The repeat still reaches KeyDown listeners, which is why Escape appears twice in downs, but
    // it does not raise BackPressed again.
    keyboard.SendKeyDown({SDLK_ESCAPE, true});  // auto-repeat while held
    keyboard.SendKeyUp({SDLK_z, false});
    EXPECT_FALSE(keyboard.IsHeld(SDLK_z));
    EXPECT_EQ(downs, (std::vector<int>{SDLK_z, SDLK_ESCAPE, SDLK_ESCAPE}));
    EXPECT_EQ(backs, 1);
}

// Counts presses per pointer id on a full-screen box.
struct PressCounter : Reflected<PressCounter, Component>, IPointerDownHandler, IPointerUpHandler {
    static constexpr std::string_view TypeName = "PressCounter";
    void OnPointerDown(PointerEventData& e) override {
        log.push_back("down" + std::to_string(e.pointerId));
        times.push_back(e.time);
    }
    void OnPointerUp(PointerEventData& e) override {
        log.push_back("up" + std::to_string(e.pointerId));
        times.push_back(e.time);
    }
    std::vector<std::string> log;
    // Times of downs and ups together, in arrival order, kept apart from the log so that tests can
    // compare either alone.
    std::vector<double> times;
};

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() : host({200, 100}) {
        GameObject& canvas = UiBuilder::AddCanvas(host.GetScene(), "Canvas");
        counter =
            &UiBuilder::AddBox(canvas, "All", 0, 0, 200, 100, Color::White()).Owner().AddComponent<PressCounter>();
        host.Step();
    }
    // SDL gives finger positions as fractions of the window, so x 0.1 and y 0.5 mean pixel (20,
    // 50) on this 200 by 100 host.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // SDL marks mouse events it makes up from touches with SDL_TOUCH_MOUSEID in the which field. A
    // test passes that value for a copy and 0 for a real mouse.
    static SDL_Event Mouse(Uint32 type, Uint32 which) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 10;
        e.button.y = 10;
        return e;
    }
    HeadlessHost host;
    PressCounter* counter = nullptr;
};

TEST_F(SdlInputTest, FingersGetTheLowestFreeIdMouseCopiesOfTouchesAreDroppedAndFocusLossLiftsAll) {
    SdlInput input(host.Pointers(), host.Keys(), host.Renderer().Device());
    // Finger 901 becomes pointer 0 and 902 becomes pointer 1. SDL's own finger ids do not reach
    // the handlers.
    input.Handle(Finger(SDL_FINGERDOWN, 901, 0.1f, 0.5f));
    input.Handle(Finger(SDL_FINGERDOWN, 902, 0.9f, 0.5f));
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID));
    input.Handle(Finger(SDL_FINGERUP, 901, 0.1f, 0.5f));
    input.Handle(Finger(SDL_FINGERDOWN, 903, 0.5f, 0.5f));  // takes the freed id 0
    input.Handle(Finger(SDL_FINGERUP, 777, 0.5f, 0.5f));    // never went down
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 0));
    // The real mouse is pointer -1. The touch copy and the unknown finger 777 leave no entry at
    // all.
    EXPECT_EQ(counter->log, (std::vector<std::string>{"down0", "down1", "up0", "down0", "down-1", "up-1"}));

    counter->log.clear();
    std::vector<int> ups;
    auto s = host.Keys().KeyUp().Subscribe([&](const KeyEvent& e) { ups.push_back(e.key); });
    host.Keys().SendKeyDown({SDLK_x, false});
    // Still down at this point are finger 903 as pointer 0, finger 902 as pointer 1, and the X
    // key. Each must get its release.
    input.CancelAll();
    EXPECT_EQ(ups, std::vector<int>{SDLK_x});
    EXPECT_FALSE(host.Keys().IsHeld(SDLK_x));
    // Sorted because the order in which the fingers are lifted is not part of what is checked.
    std::sort(counter->log.begin(), counter->log.end());
    EXPECT_EQ(counter->log, (std::vector<std::string>{"up0", "up1"}));
}

TEST_F(SdlInputTest, KeysReachTheKeyboardAndOtherEventsAreNotInput) {
    SdlInput input(host.Pointers(), host.Keys(), host.Renderer().Device());
    int backs = 0;
    auto s = host.Keys().BackPressed().Subscribe([&](const Foundation::Unit&) { ++backs; });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    // The return value tells the caller whether the event was input. The quit event below gets
    // false, so the caller can handle it elsewhere.
    EXPECT_TRUE(input.Handle(key));
    EXPECT_EQ(backs, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input.Handle(quit));
}

// The loop pumps input between frames; the game judges a press by when it was taken from the
// queue, so that time must reach the handlers unchanged.
TEST_F(SdlInputTest, PointerAndKeyEventsCarryTheTimeTheyWereTakenFromTheQueue) {
    SdlInput input(host.Pointers(), host.Keys(), host.Renderer().Device());
    std::vector<double> keyTimes;
    auto s = host.Keys().KeyDown().Subscribe([&](const KeyEvent& e) { keyTimes.push_back(e.time); });
    input.DispatchInput(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), 1.25);
    input.DispatchInput(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f), 1.2625);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_d;
    input.DispatchInput(key, 1.5);
    // Exact comparison is intended. 1.2625 has no exact binary form, so even a detour through
    // float would change it and fail here.
    EXPECT_EQ(counter->times, (std::vector<double>{1.25, 1.2625}));
    EXPECT_EQ(keyTimes, std::vector<double>{1.5});
}

}  // namespace
}  // namespace Platform
