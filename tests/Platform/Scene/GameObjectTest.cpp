/*
 * Checks the object tree apart from its callbacks: lookup by path, component searches, sibling
 * order, reparenting, active state and cloning. Most tests start from the same small tree, which
 * belongs to no scene and is owned by the returned pointer. Its recorders carry tags instead of a
 * journal, so a test can tell which object a search or a clone reached. Raw pointers and
 * references into a tree stay usable only while its owner keeps it alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Recorder.h"

namespace {

using Platform::GameObject;
using SceneTesting::Recorder;
using ::testing::ElementsAre;

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (const auto* o : objects) {
        names.push_back(o->Name());
    }
    return names;
}

// Canvas ─┬─ Panel ─┬─ Title
//         │         └─ Title        (a second object of the same name)
//         └─ Hidden (inactive) ─── Deep
std::unique_ptr<GameObject> Tree() {
    auto canvas = GameObject::Create("Canvas");
    auto& panel = canvas->CreateChild("Panel");
    panel.CreateChild("Title").AddComponent<Recorder>().tag = "first";
    panel.CreateChild("Title").AddComponent<Recorder>().tag = "second";
    auto& hidden = canvas->CreateChild("Hidden");
    // Only Hidden itself is switched off. Deep keeps its own active flag and is inactive merely
    // through its parent.
    hidden.SetActive(false);
    hidden.CreateChild("Deep").AddComponent<Recorder>().tag = "deep";
    return canvas;
}

TEST(FindByPath, FollowsNamesFromTheObject) {
    const auto canvas = Tree();
    struct Row {
        const char* path;
        const char* found;  // expected path of the result, or null
    };
    // An empty path and "." mean the starting object, and an empty part between two slashes is
    // skipped. Names are matched one level at a time from the children down, so "Title" is not
    // found two levels below, and "Canvas/Panel" fails because the starting object's own name is
    // not part of the path.
    const Row rows[] = {
        {"", "Canvas"},
        {".", "Canvas"},
        {"Panel", "Canvas/Panel"},
        {"Panel/Title", "Canvas/Panel/Title"},
        {"Hidden/Deep", "Canvas/Hidden/Deep"},
        {"Panel//Title", "Canvas/Panel/Title"},
        {"Title", nullptr},
        {"Panel/Missing", nullptr},
        {"Canvas/Panel", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        GameObject* found = canvas->Find(row.path);
        if (row.found == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->Path(), row.found);
        }
    }
    // Both titles share one path; the earlier sibling wins.
    EXPECT_EQ(canvas->Find("Panel/Title")->GetComponent<Recorder>()->tag, "first");
}

TEST(FindByPath, SceneFindStartsAtARootObject) {
    Platform::Scene scene("S");
    scene.AddRoot(Tree());
    // Unlike a search from an object, a scene path begins with the name of a root, which is why
    // "Panel" alone finds nothing below.
    ASSERT_NE(scene.Find("Canvas/Panel/Title"), nullptr);
    EXPECT_EQ(scene.Find("Canvas/Panel/Title")->Parent()->Name(), "Panel");
    EXPECT_EQ(scene.Find("Canvas")->Parent(), nullptr);
    EXPECT_EQ(scene.Find("Panel"), nullptr);
    EXPECT_THAT(Names(scene.RootObjects()), ElementsAre("Canvas"));
}

TEST(ComponentsInChildren, SkipInactiveObjectsUnlessAsked) {
    const auto canvas = Tree();
    std::vector<std::string> tags;
    for (auto* r : canvas->GetComponentsInChildren<Recorder>()) {
        tags.push_back(r->tag);
    }
    EXPECT_THAT(tags, ElementsAre("first", "second"));
    tags.clear();
    for (auto* r : canvas->GetComponentsInChildren<Recorder>(true)) {
        tags.push_back(r->tag);
    }
    EXPECT_THAT(tags, ElementsAre("first", "second", "deep"));
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>()->tag, "first");
    // The inactive object the search starts from is skipped as well, and with it everything below.
    EXPECT_EQ(canvas->Find("Hidden")->GetComponentInChildren<Recorder>(), nullptr);
    // The upward search begins at the object itself, so Deep's own transform is the answer and not
    // that of Hidden.
    EXPECT_EQ(canvas->Find("Hidden/Deep")->GetComponentInParent<Platform::Transform>(),
              &canvas->Find("Hidden/Deep")->GetTransform());
}

TEST(Hierarchy, SiblingOrderAndReparenting) {
    auto root = GameObject::Create("Root");
    auto& a = root->CreateChild("A");
    auto& b = root->CreateChild("B");
    auto& c = root->CreateChild("C");
    c.SetAsFirstSibling();
    EXPECT_THAT(Names(root->Children()), ElementsAre("C", "A", "B"));
    // An index past the end is clamped to the last place: 99 among three children puts C at index
    // 2.
    c.SetSiblingIndex(99);
    EXPECT_THAT(Names(root->Children()), ElementsAre("A", "B", "C"));
    EXPECT_EQ(b.SiblingIndex(), 1U);
    b.SetParent(&a);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(b.Path(), "Root/A/B");
    EXPECT_THAT(Names(root->Children()), ElementsAre("A", "C"));
    // B is now a child of A, so this move would close a cycle.
    EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
    EXPECT_THROW(root->SetParent(&a), std::logic_error);   // detached root: not owned by a tree
    EXPECT_THROW(a.SetParent(nullptr), std::logic_error);  // no scene to become a root of
    // Detach hands ownership of A, with B still below it, to the caller.
    auto taken = a.Detach();
    EXPECT_EQ(taken->Parent(), nullptr);
    GameObject* child = taken->Find("B");
    // The same cycle by another route: B lies inside the very tree it is asked to adopt.
    EXPECT_THROW(child->AddChild(std::move(taken)), std::invalid_argument);
}

TEST(Hierarchy, ActiveInHierarchyFollowsAncestors) {
    const auto canvas = Tree();
    GameObject* deep = canvas->Find("Hidden/Deep");
    EXPECT_TRUE(deep->ActiveSelf());
    EXPECT_FALSE(deep->ActiveInHierarchy());
    canvas->Find("Hidden")->SetActive(true);
    EXPECT_TRUE(deep->ActiveInHierarchy());
    canvas->SetActive(false);
    EXPECT_FALSE(deep->ActiveInHierarchy());
}

TEST(Clone, CopiesTheTreeFieldsAndRemapsInnerReferences) {
    auto outside = GameObject::Create("Outside");
    auto original = Tree();
    original->Find("Panel")->GetRectTransform();  // spatial objects stay spatial
    auto& first = *original->Find("Panel/Title")->GetComponent<Recorder>();
    auto& deep = *original->Find("Hidden/Deep")->GetComponent<Recorder>();
    // Three kinds of reference are set up: a component inside the tree, an object outside it, and
    // an object inside it. The clone must redirect the first and the last to its own copies and
    // leave the outside one as it is.
    first.peer = &deep;
    first.target = outside.get();
    deep.target = original->Find("Panel");
    deep.SetEnabled(false);
    original->Find("Panel")->GetTransform().SetLocalPosition({1.0F, 2.0F, 3.0F});

    const auto copy = original->Clone();

    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_FALSE(copy->Find("Hidden")->ActiveSelf());
    EXPECT_EQ(copy->Find("Panel")->GetTransform().LocalPosition(), glm::vec3(1.0F, 2.0F, 3.0F));
    auto& copiedFirst = *copy->Find("Panel/Title")->GetComponent<Recorder>();
    auto& copiedDeep = *copy->Find("Hidden/Deep")->GetComponent<Recorder>();
    EXPECT_EQ(copiedFirst.tag, "first");
    // Pointing at the copied recorder, not the original one, shows that the reference was
    // remapped, even though Deep comes later in the tree than the object that refers to it.
    EXPECT_EQ(copiedFirst.peer, &copiedDeep);
    EXPECT_EQ(copiedFirst.target, outside.get());
    EXPECT_EQ(copiedDeep.target, copy->Find("Panel"));
    EXPECT_FALSE(copiedDeep.Enabled());
    EXPECT_EQ(copiedFirst.journal, nullptr);  // only registered fields are copied

    // A rect transform has layout values of its own, such as the size, which must survive cloning
    // too.
    auto ui = GameObject::Create("UI", Platform::TransformKind::Rect);
    ui->GetRectTransform()->SetSizeDelta({30.0F, 40.0F});
    EXPECT_EQ(ui->Clone()->GetRectTransform()->SizeDelta(), glm::vec2(30.0F, 40.0F));
}

// Its sole declared constructor needs an int, so it has no default constructor. AddComponent can
// still build it from an argument, but Clone has no such argument to pass.
class Unclonable : public Platform::Reflected<Unclonable, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "Unclonable";
    explicit Unclonable(int) {}
};

TEST(Clone, ComponentWithoutFactoryIsAClearError) {
    auto root = GameObject::Create("Root");
    root->CreateChild("Odd").AddComponent<Unclonable>(1);
    try {
        (void)root->Clone();
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below cannot swallow it.
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        // The message has to name both the object's path and the component type, so that the
        // culprit can be found in a large tree.
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Root/Odd"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Unclonable"));
    }
}

}  // namespace
