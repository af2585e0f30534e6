/*
 * Checks which scene objects hear a pointer's enter, press, release, click, drag and exit, and in
 * what order. The headless host turns calls such as PressAt and MoveTo into pointer input on two
 * boxes that split the screen. Handler components on the boxes write what they hear to a shared
 * journal, and each test compares the complete list, so an extra event fails as surely as a
 * missing one. Ids from 0 up stand for fingers and -1 for the mouse, and the two differ in when
 * they leave an object.
 */
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Input/PointerDispatcher.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Testing/UiBuilder.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

using namespace UiBuilder;

std::vector<std::string> journal;

// Writes "<object>.<event>#<pointer>" for every event it hears.
class Recorder : public Reflected<Recorder, Component>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    static constexpr std::string_view TypeName = "Recorder";
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        // For example, finger 0 pressing the left box gives "Left.down#0", and the mouse gives
        // "Left.down#-1".
        journal.push_back(Owner().Name() + "." + what + "#" + std::to_string(e.pointerId));
    }
};

// Only clicks: presses on it bubble past to whoever handles them above.
class ClickOnly : public Reflected<ClickOnly, Component>, public IPointerClickHandler {
public:
    static constexpr std::string_view TypeName = "ClickOnly";
    void OnPointerClick(PointerEventData&) override { journal.push_back(Owner().Name() + ".click"); }
};

class PointerDispatchTest : public ::testing::Test {
protected:
    // Left covers x from 0 to 100 and Right from 100 to 200, both at full height, so x alone
    // decides which box is hit.
    PointerDispatchTest() : host({200, 100}) {
        journal.clear();
        GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
        left = &AddBox(canvas, "Left", 0, 0, 100, 100, Color::White()).Owner();
        right = &AddBox(canvas, "Right", 100, 0, 100, 100, Color::White()).Owner();
        left->AddComponent<Recorder>();
        right->AddComponent<Recorder>();
        host.Step();
    }
    // Hands over the entries and leaves the journal empty, so the next call returns just what
    // happened since.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    HeadlessHost host;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(PointerDispatchTest, TapIsEnterPressReleaseClickAndAFingerLeavesWhenLifted) {
    host.ClickAt({50, 50}, 0);
    EXPECT_EQ(Take(), (Events{"Left.enter#0", "Left.down#0", "Left.up#0", "Left.click#0", "Left.exit#0"}));
}

TEST_F(PointerDispatchTest, TheMouseStaysOverWhatItReleasedOn) {
    host.MoveTo({50, 50});
    // No second enter is expected: the pointer was already over Left. Unlike a finger, the mouse
    // stays after the release and leaves only when it moves to Right.
    host.ClickAt({50, 50});
    host.MoveTo({150, 50});
    EXPECT_EQ(Take(), (Events{"Left.enter#-1", "Left.down#-1", "Left.up#-1", "Left.click#-1", "Left.exit#-1",
                              "Right.enter#-1"}));
}

TEST_F(PointerDispatchTest, ReleasingElsewhereIsNoClickAndTheReleaseGoesToThePressedObject) {
    host.PressAt({50, 50}, 0);
    // The press belongs to Left, so Left hears the release although the finger is over Right by
    // then. Right hears nothing, not even an enter.
    host.ReleaseAt({150, 50}, 0);
    EXPECT_EQ(Take(), (Events{"Left.enter#0", "Left.down#0", "Left.up#0", "Left.exit#0"}));
}

TEST_F(PointerDispatchTest, MovingPastTheThresholdDragsAndCancelsTheClick) {
    host.PressAt({10, 50}, 0);
    host.MoveTo({14, 50}, 0);  // within the threshold: no drag yet
    // 20 pixels from the press is past the threshold, while the 4 pixels before were not. This one
    // move gives both the begin and the first drag.
    host.MoveTo({30, 50}, 0);
    // Hover and drag part ways here. Exit and enter follow the finger into Right, while the drag
    // stays with Left, where it began.
    host.MoveTo({120, 50}, 0);
    host.ReleaseAt({120, 50}, 0);
    EXPECT_EQ(Take(), (Events{"Left.enter#0", "Left.down#0", "Left.begin#0", "Left.drag#0", "Left.exit#0",
                              "Right.enter#0", "Left.drag#0", "Left.up#0", "Left.end#0", "Right.exit#0"}));
    // A lifted finger leaves no pointer record behind, so its id starts afresh when it is used
    // again.
    EXPECT_EQ(host.Pointers().Pointer(0), nullptr);
}

TEST_F(PointerDispatchTest, FingersAreIndependentPointers) {
    host.PressAt({50, 50}, 0);
    host.PressAt({150, 50}, 1);
    // Lifting finger 0 completes its own click on Left and must not disturb finger 1, which is
    // still pressed on Right.
    host.ReleaseAt({50, 50}, 0);
    host.ReleaseAt({150, 50}, 1);
    EXPECT_EQ(Take(), (Events{"Left.enter#0", "Left.down#0", "Right.enter#1", "Right.down#1", "Left.up#0",
                              "Left.click#0", "Left.exit#0", "Right.up#1", "Right.click#1", "Right.exit#1"}));
}

TEST_F(PointerDispatchTest, PressesBubbleToTheNearestHandlerAndClicksToTheirs) {
    // The child covers (10, 10) to (30, 30) inside Left, so the tap at (20, 20) lands on it first.
    GameObject& child = AddBox(*left, "Child", 10, 10, 20, 20, Color::White()).Owner();
    child.AddComponent<ClickOnly>();
    host.ClickAt({20, 20}, 0);
    // Enter goes to both objects the finger came into, the press bubbles up to Left, the click
    // stays with the child that handles clicks.
    EXPECT_EQ(Take(), (Events{"Left.enter#0", "Left.down#0", "Left.up#0", "Child.click", "Left.exit#0"}));
}

TEST_F(PointerDispatchTest, DestroyingThePressedObjectBeforeTheReleaseIsHarmless) {
    host.PressAt({50, 50}, 0);
    left->Destroy();
    // Runs a frame between press and release so that the release comes after the object is gone.
    // Up, click and exit then have no receiver and are dropped.
    host.Step();
    host.ReleaseAt({50, 50}, 0);
    EXPECT_EQ(Take(), (Events{"Left.enter#0", "Left.down#0"}));
}

struct Thrower : Reflected<Thrower, Component>, IPointerDownHandler {
    static constexpr std::string_view TypeName = "Thrower";
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
};

TEST_F(PointerDispatchTest, AHandlerThatThrowsIsLoggedAndOthersStillHear) {
    right->AddComponent<Thrower>();
    // The thrower was added after the recorder: the recorder has already heard the press.
    EXPECT_NO_THROW(host.PressAt({150, 50}, 0));
    // The release after the failed press must still give the full up, click and exit, so the
    // exception may not leave the pointer half updated.
    EXPECT_NO_THROW(host.ReleaseAt({150, 50}, 0));
    EXPECT_EQ(Take(), (Events{"Right.enter#0", "Right.down#0", "Right.up#0", "Right.click#0", "Right.exit#0"}));
}

TEST_F(PointerDispatchTest, NothingUnderThePointerIsNoEvent) {
    left->SetActive(false);
    host.Step();
    host.ClickAt({50, 50}, 0);
    EXPECT_TRUE(Take().empty());
    host.ReleaseAt({50, 50}, 7);  // a release without a press
    EXPECT_TRUE(Take().empty());
}

TEST_F(PointerDispatchTest, CancelReleasesAndEndsTheDrag) {
    host.PressAt({10, 50}, 0);
    host.MoveTo({40, 50}, 0);
    // Throws away the enter, down, begin and drag entries so that the check below sees only what
    // Cancel causes.
    Take();
    // Cancelling closes what was open, in the order of a normal release, but gives no click.
    host.Pointers().Cancel(0);
    EXPECT_EQ(Take(), (Events{"Left.up#0", "Left.end#0", "Left.exit#0"}));
}

}  // namespace
}  // namespace Platform
