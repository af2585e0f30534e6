#include "Platform/Render/UIVersion.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

// Which moves count as UI changes (and so rebuild canvases): those of a transform in a UI tree
// or with UI below it; a 3D object's move counts only as a spatial change.
TEST(UIChangeCountTest, OnlyMovesThatCanShiftUICountAsUIChanges) {
    auto plainRoot = GameObject::Create("World");
    GameObject& plainChild = plainRoot->CreateChild("Note");
    auto holder = GameObject::Create("Holder");
    holder->CreateChild("Group").CreateChild("Panel", TransformKind::Rect);
    auto canvas = GameObject::Create("Canvas", TransformKind::Rect);
    GameObject& inUi = canvas->CreateChild("Marker");

    struct Case {
        const char* name;
        Transform* moved;
        bool countsForUI;
    };
    const Case cases[] = {
        {"a 3D root", &plainRoot->GetTransform(), false},
        {"a 3D child", &plainChild.GetTransform(), false},
        {"a plain object with UI two levels below", &holder->GetTransform(), true},
        {"a UI object", &canvas->GetTransform(), true},
        {"a plain object inside a UI tree", &inUi.GetTransform(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ui = UIVersion::Current();
        auto spatial = Transform::SpatialChangeCount();
        c.moved->SetLocalPosition(c.moved->LocalPosition() + glm::vec3(1, 0, 0));
        c.moved->SetLocalScale({2, 2, 2});
        EXPECT_EQ(UIVersion::Current() != ui, c.countsForUI);
        EXPECT_EQ(Transform::SpatialChangeCount() != spatial, !c.countsForUI);
    }
}

}  // namespace
}  // namespace Platform
