/*
 * Checks the editor that rebinds one key slot at a time. BeginCapture picks the slot, Press offers
 * it a key, and the outcome says whether the key was taken; a taken key or a cancel ends the
 * capture, while a conflict or a reserved key leaves it open for another try. The first test plays
 * single presses, the second a swap and the way through stored text.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "Velmora.Presentation/Preferences/KeyBindingEditor.h"

namespace Velmora::Presentation {
namespace {

using Outcome = KeyBindingEditor::Outcome;

struct PressCase {
    const char* name;
    std::size_t slot;
    int key;
    Outcome outcome;
    // Compared just for a conflict; the 0 in the other rows is filler.
    std::size_t conflictingSlot;
    bool stillCapturing;
};

class KeyCaptureTest : public ::testing::TestWithParam<PressCase> {};

// Default keys: Z X C B N M press lanes 1-6 (slots 0-5), A S D H J K flick them (slots 6-11).
TEST_P(KeyCaptureTest, AKeyIsTakenOnlyWhenNoOtherSlotHasIt) {
    const PressCase& c = GetParam();
    KeyBindingEditor editor(KeyBindings::Default());
    editor.BeginCapture(c.slot);
    const auto result = editor.Press(c.key);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.slot, c.slot);
    if (c.outcome == Outcome::Conflict) {
        EXPECT_EQ(result.conflictingSlot, c.conflictingSlot);
    }
    EXPECT_EQ(editor.Capturing().has_value(), c.stillCapturing);
    // Assigned does not imply a change: ItsOwnKey presses X for slot 1, which has X already, so
    // the table must still equal the default.
    const bool changed = c.outcome == Outcome::Assigned && KeyBindings::Default().Bindings[c.slot].Key != c.key;
    EXPECT_EQ(editor.Bindings() == KeyBindings::Default(), !changed);
    if (c.outcome == Outcome::Assigned) {
        EXPECT_EQ(editor.Bindings().Bindings[c.slot].Key, c.key);
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, KeyCaptureTest,
                         ::testing::Values(PressCase{"FreeKey", 0, SDLK_q, Outcome::Assigned, 0, false},
                                           PressCase{"ItsOwnKey", 1, SDLK_x, Outcome::Assigned, 0, false},
                                           PressCase{"PressKeyOfAnotherLane", 0, SDLK_x, Outcome::Conflict, 1, true},
                                           PressCase{"FlickKeyOfTheSameLane", 0, SDLK_a, Outcome::Conflict, 6, true},
                                           PressCase{"PressKeyTakenForAFlick", 11, SDLK_m, Outcome::Conflict, 5, true},
                                           PressCase{"Tab", 2, SDLK_TAB, Outcome::Reserved, 0, true},
                                           PressCase{"Enter", 2, SDLK_RETURN, Outcome::Reserved, 0, true},
                                           PressCase{"Escape", 2, SDLK_ESCAPE, Outcome::Cancelled, 0, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(KeyBindingEditor, AssignedKeysKeepTheirLanesAndPlayOnAfterASwap) {
    KeyBindingEditor editor(KeyBindings::Default());
    // No BeginCapture yet, so the key goes nowhere.
    EXPECT_EQ(editor.Press(SDLK_q).outcome, Outcome::NotCapturing);

    // Swapping two keys goes through a free one, since a key is never on two slots.
    editor.BeginCapture(0);
    // Slot 0 goes from Z to F1 to X, and slot 1 from X to Z. With Z still on slot 0 the next step
    // would be a conflict. An assignment ends the capture, so BeginCapture comes again before the
    // next press.
    ASSERT_EQ(editor.Press(SDLK_F1).outcome, Outcome::Assigned);
    editor.BeginCapture(1);
    ASSERT_EQ(editor.Press(SDLK_z).outcome, Outcome::Assigned);
    editor.BeginCapture(0);
    ASSERT_EQ(editor.Press(SDLK_x).outcome, Outcome::Assigned);

    const KeyBindings& keys = editor.Bindings();
    EXPECT_EQ(keys.Bindings[0].Key, SDLK_x);
    EXPECT_EQ(keys.Bindings[1].Key, SDLK_z);
    EXPECT_EQ(keys.Bindings[0].Lane, 0);
    EXPECT_EQ(keys.Bindings[1].Action, KeyAction::Press);
    // What the play reads back from the stored text is the same table.
    const auto stored = KeyBindings::FromText(keys.ToText());
    // Stops the test before an empty result is dereferenced below.
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(*stored == keys);
}

}  // namespace
}  // namespace Velmora::Presentation
