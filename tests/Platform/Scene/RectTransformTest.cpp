/*
 * Checks the geometry of transforms against results worked out by hand. Rect transforms get their
 * world rect from the parent's rect, anchors, pivot, offset and size, then scale and rotation
 * about the pivot. Plain transforms combine position, rotation and scale through their parents, in
 * both directions.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

namespace {

using Platform::GameObject;
using Platform::Rect;
using Platform::TransformKind;

struct Layout {
    const char* name;
    // The table fills these fields by position, so their order has to match its rows.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 scale;
    float rotation;
    Rect expected;  // world rect inside a 200 x 100 canvas whose lower-left corner is at the origin
};

// Compares with a small tolerance, since rotation brings in sines and cosines that are not exact.
void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3F);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3F);
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3F);
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3F);
}

TEST(RectTransform, WorldRectFromTheParentRect) {
    // With margins: the anchors span 200 x 100, the size adds (-20, -10) to give 180 x 90, and the
    // central pivot splits the rest into margins of 10 and 5. Top-left: the anchor (0, 100) moves
    // by (5, -5) to (5, 95), and a height of 20 below it puts the lower edge at 75. Quarter turn:
    // 40 x 20 around (100, 50) becomes 20 x 40, from (90, 30).
    const Layout layouts[] = {
        {"stretched", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}, {0, 0}, {1, 1}, 0, {{0, 0}, {200, 100}}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}, {-20, -10}, {1, 1}, 0, {{10, 5}, {180, 90}}},
        {"centred fixed size",
         {0.5F, 0.5F},
         {0.5F, 0.5F},
         {0.5F, 0.5F},
         {0, 0},
         {40, 20},
         {1, 1},
         0,
         {{80, 40}, {40, 20}}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {40, 20}, {1, 1}, 0, {{5, 75}, {40, 20}}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5F, 0}, {0, 10}, {0, 30}, {1, 1}, 0, {{0, 10}, {200, 30}}},
        {"scaled about the pivot",
         {0.5F, 0.5F},
         {0.5F, 0.5F},
         {0, 0},
         {0, 0},
         {40, 20},
         {2, 0.5F},
         0,
         {{100, 50}, {80, 10}}},
        {"quarter turn about the centre",
         {0.5F, 0.5F},
         {0.5F, 0.5F},
         {0.5F, 0.5F},
         {0, 0},
         {40, 20},
         {1, 1},
         90,
         {{90, 30}, {20, 40}}},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        auto canvas = GameObject::Create("Canvas", TransformKind::Rect);
        auto& root = *canvas->GetRectTransform();
        // With the pivot in the lower-left corner, the canvas starts at the origin, as the
        // expected rects assume.
        root.SetPivot({0, 0});
        root.SetSizeDelta({200, 100});
        auto& child = *canvas->CreateChild("Child", TransformKind::Rect).GetRectTransform();
        child.SetAnchorMin(l.anchorMin);
        child.SetAnchorMax(l.anchorMax);
        child.SetPivot(l.pivot);
        child.SetAnchoredPosition(l.anchoredPosition);
        child.SetSizeDelta(l.sizeDelta);
        child.SetScale2D(l.scale);
        child.SetRotationZ(l.rotation);
        ExpectNear(child.WorldRect(), l.expected);
    }
}

TEST(RectTransform, NestedRectsAndHitTests) {
    auto canvas = GameObject::Create("Canvas", TransformKind::Rect);
    canvas->GetRectTransform()->SetPivot({0, 0});
    canvas->GetRectTransform()->SetSizeDelta({200, 100});
    canvas->GetRectTransform()->SetAnchoredPosition({10, 20});
    auto& panel = *canvas->CreateChild("Panel", TransformKind::Rect).GetRectTransform();
    // The right half of the canvas: x from 110 to 210 and y from 20 to 120. The button is 10
    // smaller each way and centred in it, so it starts at (115, 25) and measures 90 x 90.
    panel.SetAnchorMin({0.5F, 0});
    panel.SetAnchorMax({1, 1});
    panel.SetSizeDelta({0, 0});
    auto& button = *panel.Owner().CreateChild("Button", TransformKind::Rect).GetRectTransform();
    button.Stretch();
    button.SetSizeDelta({-10, -10});
    ExpectNear(button.WorldRect(), {{115, 25}, {90, 90}});
    EXPECT_TRUE(button.ContainsWorldPoint({116, 26}));
    // This point lies inside the panel but one unit left of the button.
    EXPECT_FALSE(button.ContainsWorldPoint({114, 26}));
    panel.SetRotationZ(180);  // about the panel's centre: the button stays where it was
    ExpectNear(button.WorldRect(), {{115, 25}, {90, 90}});
}

TEST(Transform, WorldPositionThroughParents) {
    auto root = GameObject::Create("Root");
    root->GetTransform().SetLocalPosition({10, 0, 0});
    root->GetTransform().SetLocalScale({2, 2, 2});
    root->GetTransform().SetLocalEulerAngles({0, 0, 90});
    auto& child = root->CreateChild("Child").GetTransform();
    child.SetLocalPosition({1, 0, 0});
    // The local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (10, 2, 0).
    const glm::vec3 world = child.Position();
    EXPECT_NEAR(world.x, 10.0F, 1e-4F);
    EXPECT_NEAR(world.y, 2.0F, 1e-4F);
    // The same steps undone: (10, 4, 0) less the root's position is (0, 4, 0), turned back (4, 0,
    // 0), and halved (2, 0, 0).
    child.SetPosition({10, 4, 0});
    EXPECT_NEAR(child.LocalPosition().x, 2.0F, 1e-4F);
    EXPECT_NEAR(child.LocalPosition().y, 0.0F, 1e-4F);
}

}  // namespace
