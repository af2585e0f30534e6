/*
 * Pins down the order in which a scene calls its components, by comparing complete journals
 * written by recorders. A table covers single operations: each case prepares a world, clears the
 * journal, acts, and compares what was written since. The separate tests below it change the tree
 * from inside a callback, while the scene is still walking it, or let a callback throw. In the
 * expected orders, waking, enabling and updating go from parent to child, while disabling and
 * destroying go from child to parent. Destruction requested through Destroy in a scene waits for
 * EndFrame, whereas deleting a detached object takes effect at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Foundation/Log/Log.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"
#include "Recorder.h"

namespace {

using Platform::GameObject;
using Platform::Scene;
using SceneTesting::Recorder;
using ::testing::ElementsAreArray;

// Scene "S" holds the tree  A ─┬─ B ─── D
//                              └─ C
// with one recorder on each object; B and D are added to the scene by the test's set-up step.
struct World {
    // Declared first so that it is destroyed last: the recorders hold its address and may still
    // write to it while the scene or the pending tree is torn down.
    std::vector<std::string> journal;
    Scene scene{"S"};
    std::unique_ptr<GameObject> pending = MakeTree();
    // Plain pointers taken while the tree is still pending. They remain valid after Load, which
    // moves ownership but not the objects, and dangle once a test deletes the object.
    GameObject* a = pending.get();
    GameObject* b = a->Find("B");
    GameObject* c = a->Find("C");
    GameObject* d = a->Find("B/D");

    std::unique_ptr<GameObject> MakeTree() {
        auto root = GameObject::Create("A");
        root->AddComponent<Recorder>(&journal);
        auto& bb = root->CreateChild("B");
        bb.AddComponent<Recorder>(&journal);
        bb.CreateChild("D").AddComponent<Recorder>(&journal);
        root->CreateChild("C").AddComponent<Recorder>(&journal);
        return root;
    }
    // Meant to be called once per world, as it leaves pending empty. Anything a test wants to
    // change before the objects wake has to be done earlier.
    void Load() { scene.AddRoot(std::move(pending)); }
    // One whole frame in its fixed order. EndFrame comes last because it carries out the
    // destruction requested during the two walks.
    void Frame() {
        scene.Update();
        scene.LateUpdate();
        scene.EndFrame();
    }
    // Requires an object that has a recorder; with several on one object it gives a single one of
    // them.
    Recorder& R(GameObject* o) { return *o->GetComponent<Recorder>(); }
};

struct LifecycleCase {
    const char* name;
    std::function<void(World&)> arrange;
    std::function<void(World&)> act;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages rather
// than its raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class LifecycleTable : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTable, CallsInOrder) {
    World world;
    GetParam().arrange(world);
    // Drops the calls caused by the preparation, so the expected list holds just those of the act
    // step.
    world.journal.clear();
    GetParam().act(world);
    EXPECT_THAT(world.journal, ElementsAreArray(GetParam().expected));
}

// Shared steps at namespace scope, which lets the lambdas in the table call them without a
// capture.
const auto nothing = [](World&) {};
const auto loaded = [](World& w) { w.Load(); };
// Includes one full frame, so the Start calls are already over and a later frame shows updates
// alone.
const auto running = [](World& w) {
    w.Load();
    w.Frame();
};

// The last argument turns each case's name into part of the test's name, so names must be unique
// and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Operations, LifecycleTable,
    ::testing::Values(LifecycleCase{"AddingToSceneAwakesAndEnablesPreOrder",
                                    nothing,
                                    loaded,
                                    {"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "D:Awake", "D:OnEnable",
                                     "C:Awake", "C:OnEnable"}},
                      LifecycleCase{"DetachedTreeHearsNothing",
                                    nothing,
                                    [](World& w) {
                                        // The tree is never loaded here, so neither toggling it
                                        // nor adding a component to it may reach a callback.
                                        w.pending->SetActive(false);
                                        w.pending->SetActive(true);
                                        w.pending->CreateChild("E").AddComponent<Recorder>(&w.journal);
                                    },
                                    {}},
                      LifecycleCase{"FirstFrameStartsAllThenUpdatesThenLateUpdates",
                                    loaded,
                                    [](World& w) { w.Frame(); },
                                    {"A:Start", "B:Start", "D:Start", "C:Start", "A:Update", "B:Update", "D:Update",
                                     "C:Update", "A:LateUpdate", "B:LateUpdate", "D:LateUpdate", "C:LateUpdate"}},
                      LifecycleCase{"DeactivatingDisablesChildrenFirstInReverse",
                                    running,
                                    [](World& w) { w.a->SetActive(false); },
                                    {"C:OnDisable", "D:OnDisable", "B:OnDisable", "A:OnDisable"}},
                      LifecycleCase{"ReactivatingEnablesWithoutAwake",
                                    [](World& w) {
                                        running(w);
                                        w.a->SetActive(false);
                                    },
                                    [](World& w) { w.a->SetActive(true); },
                                    {"A:OnEnable", "B:OnEnable", "D:OnEnable", "C:OnEnable"}},
                      LifecycleCase{"InactiveChildAwakesOnlyWhenActivated",
                                    [](World& w) {
                                        // B goes inactive before the load, so B and its child D
                                        // miss Awake as well as OnEnable.
                                        w.b->SetActive(false);
                                        w.Load();
                                    },
                                    [](World& w) {
                                        // The frame passes without B and D. Activating B
                                        // afterwards wakes both at once, but their Start is not
                                        // due until a later update, so it is missing from the
                                        // list.
                                        w.Frame();
                                        w.b->SetActive(true);
                                    },
                                    {"A:Start", "C:Start", "A:Update", "C:Update", "A:LateUpdate", "C:LateUpdate",
                                     "B:Awake", "B:OnEnable", "D:Awake", "D:OnEnable"}},
                      LifecycleCase{"DestroyWaitsForTheEndOfTheFrame",
                                    running,
                                    [](World& w) {
                                        w.b->Destroy();
                                        // The marker shows that Destroy itself wrote nothing; the
                                        // callbacks must all come after it.
                                        w.journal.push_back("-- end of frame");
                                        w.scene.EndFrame();
                                    },
                                    {"-- end of frame", "D:OnDisable", "B:OnDisable", "D:OnDestroy", "B:OnDestroy"}},
                      LifecycleCase{"DestroyingANeverActiveObjectCallsNothing",
                                    [](World& w) {
                                        // C never wakes, so it has nothing to undo: an object that
                                        // got no Awake gets no OnDisable or OnDestroy either.
                                        w.c->SetActive(false);
                                        w.Load();
                                    },
                                    [](World& w) {
                                        w.c->Destroy();
                                        w.scene.EndFrame();
                                    },
                                    {}},
                      LifecycleCase{"DisabledComponentAwakesButIsNotEnabled",
                                    [](World& w) { w.R(w.c).SetEnabled(false); },
                                    [](World& w) {
                                        w.Load();
                                        // C woke during the load with its recorder disabled, so
                                        // its OnEnable is owed to this line and not to Load.
                                        w.R(w.c).SetEnabled(true);
                                    },
                                    {"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "D:Awake", "D:OnEnable",
                                     "C:Awake", "C:OnEnable"}},
                      LifecycleCase{"DisablingAComponentSkipsItsUpdates",
                                    running,
                                    [](World& w) {
                                        // Disabling a component affects that component alone, so
                                        // C, a child of A, goes on updating. Deactivating B, in
                                        // contrast, silences D too.
                                        w.R(w.a).SetEnabled(false);
                                        w.b->SetActive(false);
                                        w.Frame();
                                    },
                                    {"A:OnDisable", "D:OnDisable", "B:OnDisable", "C:Update", "C:LateUpdate"}},
                      LifecycleCase{
                          "ComponentAddedToALiveObjectAwakesAtOnce",
                          running,
                          [](World& w) {
                              // A second recorder on C. It wakes and is enabled immediately, and
                              // from then on each switch of C is written twice, once per recorder.
                              w.c->AddComponent<Recorder>(&w.journal);
                              w.c->SetActive(false);
                              w.c->SetActive(true);
                          },
                          {"C:Awake", "C:OnEnable", "C:OnDisable", "C:OnDisable", "C:OnEnable", "C:OnEnable"}},
                      LifecycleCase{"DestroyedComponentIsRemovedAtTheEndOfTheFrame",
                                    running,
                                    [](World& w) {
                                        // C misses both walks of this frame although its recorder
                                        // is removed only at the end, so a pending destruction
                                        // already stops the updates.
                                        w.R(w.c).Destroy();
                                        w.Frame();
                                    },
                                    {"A:Update", "B:Update", "D:Update", "A:LateUpdate", "B:LateUpdate", "D:LateUpdate",
                                     "C:OnDisable", "C:OnDestroy"}},
                      LifecycleCase{"DetachingDisablesAndUnloadingDestroys",
                                    running,
                                    [](World& w) {
                                        // Detach disables the subtree, and resetting the returned
                                        // pointer deletes it without waiting for the end of the
                                        // frame. Clear then finds just A and C.
                                        w.b->Detach().reset();
                                        w.journal.push_back("-- scene cleared");
                                        w.scene.Clear();
                                    },
                                    {"D:OnDisable", "B:OnDisable", "D:OnDestroy", "B:OnDestroy", "-- scene cleared",
                                     "C:OnDisable", "A:OnDisable", "C:OnDestroy", "A:OnDestroy"}},
                      LifecycleCase{"MovingIntoAnInactiveParentDisables",
                                    running,
                                    [](World& w) {
                                        w.c->SetActive(false);
                                        // Discards C's own OnDisable, leaving the calls caused by
                                        // the move. B is still active itself; it is disabled
                                        // because its new parent is not.
                                        w.journal.clear();
                                        w.b->SetParent(w.c);
                                    },
                                    {"D:OnDisable", "B:OnDisable"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DeferredDestruction, ObjectsDestroyedDuringAWalkStayFindableUntilTheEndOfTheFrame) {
    World world;
    world.Load();
    world.Frame();
    world.journal.clear();
    // B's update destroys C (later in the walk) and itself: neither updates again, both stay
    // in the tree until the frame ends.
    world.R(world.b).onUpdate = [&world](Recorder& self) {
        world.c->Destroy();
        self.Owner().Destroy();
        EXPECT_TRUE(world.c->IsDestroyPending());
        // D was never destroyed directly; it is pending because its parent B is.
        EXPECT_TRUE(world.d->IsDestroyPending());
    };
    world.scene.Update();
    // Between the two walks C is still in the tree, even though it no longer receives updates.
    EXPECT_NE(world.scene.Find("A/C"), nullptr);
    world.scene.LateUpdate();
    world.scene.EndFrame();
    EXPECT_EQ(world.scene.Find("A/B"), nullptr);
    EXPECT_EQ(world.scene.Find("A/C"), nullptr);
    EXPECT_EQ(world.a->ChildCount(), 0U);
    // Removal follows the order of the requests, C before B, and within B's subtree the child goes
    // first.
    EXPECT_THAT(world.journal, ElementsAreArray({"A:Update", "B:Update", "A:LateUpdate", "C:OnDisable", "C:OnDestroy",
                                                 "D:OnDisable", "B:OnDisable", "D:OnDestroy", "B:OnDestroy"}));
}

TEST(DeferredDestruction, ChildCreatedDuringUpdateJoinsOnTheNextFrame) {
    World world;
    world.Load();
    world.Frame();
    world.journal.clear();
    // The hook runs on each update of C, so without this flag the second walk would create another
    // child.
    bool created = false;
    world.R(world.c).onUpdate = [&world, &created](Recorder& self) {
        if (created) {
            return;
        }
        created = true;
        self.Owner().CreateChild("E").AddComponent<Recorder>(&world.journal);
    };
    world.scene.Update();
    // No EndFrame lies between the two walks. E wakes during the first but is not updated in it;
    // the second starts E before A's update and then visits it last, below C.
    world.scene.Update();
    EXPECT_THAT(world.journal,
                ElementsAreArray({"A:Update", "B:Update", "D:Update", "C:Update", "E:Awake", "E:OnEnable", "E:Start",
                                  "A:Update", "B:Update", "D:Update", "C:Update", "E:Update"}));
}

TEST(DeferredDestruction, ObjectDetachedAndDeletedDuringAWalkIsSkipped) {
    World world;
    world.Load();
    world.Frame();
    world.journal.clear();
    // C is deleted while the walk is still at A, so its callbacks appear between A's update and
    // B's. The walk must then pass over C without touching it.
    world.R(world.a).onUpdate = [&world](Recorder&) { world.c->Detach().reset(); };
    world.scene.Update();
    EXPECT_THAT(world.journal, ElementsAreArray({"A:Update", "C:OnDisable", "C:OnDestroy", "B:Update", "D:Update"}));
}

// A callback of one object deletes a sibling that the walk has still to visit.
void DeleteOnce(GameObject*& victim) {
    if (victim != nullptr) {
        // The caller's pointer is cleared before the deletion begins, because detaching runs
        // callbacks of its own. A nested or later call finds null and does nothing.
        std::exchange(victim, nullptr)->Detach().reset();
    }
}

TEST(DeferredDestruction, SiblingDeletedWhileActivatingIsSkipped) {
    World world;
    // The hook is set before the load, as B is enabled during it. C is deleted before the walk
    // reaches it, so it never wakes and leaves no entry in the journal.
    world.R(world.b).onEnable = [&world](Recorder&) { DeleteOnce(world.c); };
    world.Load();
    EXPECT_THAT(world.journal,
                ElementsAreArray({"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "D:Awake", "D:OnEnable"}));
    EXPECT_EQ(world.a->ChildCount(), 1U);
}

TEST(DeferredDestruction, SiblingDeletedWhileDeactivatingIsSkipped) {
    World world;
    world.Load();
    world.Frame();
    world.journal.clear();
    // Deactivation visits the children in reverse, so C comes first and B is the sibling still
    // ahead. B and D must be disabled just once, by their deletion, and not again by the walk.
    world.R(world.c).onDisable = [&world](Recorder&) { DeleteOnce(world.b); };
    world.a->SetActive(false);
    EXPECT_THAT(world.journal, ElementsAreArray({"C:OnDisable", "D:OnDisable", "D:OnDestroy", "B:OnDisable",
                                                 "B:OnDestroy", "A:OnDisable"}));
}

TEST(DeferredDestruction, ExceptionInUpdateIsLoggedAndTheWalkGoesOn) {
    World world;
    world.Load();
    world.Frame();
    world.journal.clear();
    // Collects exception messages alone, so other log output cannot disturb the comparison.
    std::vector<std::string> logged;
    auto listening = Foundation::Log::MessageReceived().Subscribe([&logged](const Foundation::LogMessage& m) {
        if (m.type == Foundation::LogType::Exception) {
            logged.push_back(m.text);
        }
    });
    // The recorder writes its entry before it calls the hook, so "B:Update" is in the journal
    // despite the throw. D, below B, and C must still get their updates.
    world.R(world.b).onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    world.scene.Update();
    EXPECT_THAT(logged, ElementsAreArray({"boom"}));
    EXPECT_THAT(world.journal, ElementsAreArray({"A:Update", "B:Update", "D:Update", "C:Update"}));
}

TEST(DeferredDestruction, TransformCannotBeDestroyedAndDetachedRootsBelongToTheirOwner) {
    auto root = GameObject::Create("Root");
    // Neither request can be granted: an object always keeps its transform, and a detached root is
    // owned by the caller's pointer, which alone may delete it.
    EXPECT_THROW(root->GetTransform().Destroy(), std::logic_error);
    EXPECT_THROW(root->Destroy(), std::logic_error);
    auto& child = root->CreateChild("Child");
    child.Destroy();  // outside a scene: at once
    EXPECT_EQ(root->ChildCount(), 0U);
}

}  // namespace
