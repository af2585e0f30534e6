/*
 * Tests that a picture stays in the asset manager's cache exactly as long as an image shows it.
 * LoadSprite puts a SpriteLoader on the image's object, and that loader retains the picture until
 * it gets another path or is destroyed. The tests follow this through the manager's retain count,
 * read with Count. Where an object in the scene is destroyed, a frame has to pass before the count
 * is read.
 */
#include <memory>
#include <stdexcept>

#include "AssetsHarness.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Assets/ImageExtention.h"
#include "Velmora.Presentation/Assets/SpriteLoader.h"

namespace AssetsTests {
namespace {

using Velmora::Presentation::ImageExtention;
using Velmora::Presentation::SpriteLoader;

class SpriteLoaderTest : public AssetsTest {
protected:
    Platform::Image& AddImage(const char* name) {
        return Platform::UiBuilder::AddBox(*canvas_, name, 0, 0, 40, 20, Platform::Color{1, 1, 1, 1});
    }
};

TEST_F(SpriteLoaderTest, TwoImagesShareOnePictureUntilBothAreDestroyed) {
    auto& left = AddImage("Left");
    auto& right = AddImage("Right");
    ImageExtention::LoadSprite(left, "Pictures/star");
    ImageExtention::LoadSprite(right, "Pictures/star");
    // The image gets the path as its sprite, which is how the renderer finds the picture in the
    // cache; the empty problem list after a frame shows that it did.
    EXPECT_EQ(left.Sprite(), "Pictures/star");
    EXPECT_EQ(Count("Pictures/star"), 2);
    host_.Step();
    EXPECT_TRUE(host_.Renderer().Problems().empty());

    // The pointer held here does not add to the count, and lets the test see that the picture is
    // unloaded along with its cache entry.
    auto sprite = assets_.GetSprite("Pictures/star");
    left.Owner().Destroy();
    host_.Step();
    EXPECT_EQ(Count("Pictures/star"), 1);
    right.Owner().Destroy();
    host_.Step();
    EXPECT_FALSE(assets_.IsCached("Pictures/star"));
    EXPECT_FALSE(sprite->IsLoaded());
}

TEST_F(SpriteLoaderTest, ShowingThePathAlreadyShownKeepsTheCount) {
    auto& image = AddImage("Icon");
    ImageExtention::LoadSprite(image, "Pictures/star");
    ImageExtention::LoadSprite(image, "Pictures/star");
    EXPECT_EQ(Count("Pictures/star"), 1);
    // The second call must find the loader of the first. Two loaders on one image would each hold
    // the picture.
    EXPECT_EQ(image.Owner().GetComponents<SpriteLoader>().size(), 1u) << "one loader per image";
}

TEST_F(SpriteLoaderTest, SwitchingPathsReleasesTheOldPictureAndHoldsTheNew) {
    auto& image = AddImage("Icon");
    ImageExtention::LoadSprite(image, "Pictures/star");
    ImageExtention::LoadSprite(image, "Pictures/heart");
    // No frame has run since the switch, so the old picture is released within the call itself.
    EXPECT_FALSE(assets_.IsCached("Pictures/star"));
    EXPECT_EQ(Count("Pictures/heart"), 1);
    EXPECT_EQ(image.Sprite(), "Pictures/heart");
}

TEST_F(SpriteLoaderTest, HidingTheImageKeepsThePictureHeld) {
    auto& image = AddImage("Icon");
    ImageExtention::LoadSprite(image, "Pictures/star");
    // Hiding is not releasing: the image comes back without a new load, and the count stays at 1
    // through both changes.
    image.Owner().SetActive(false);
    host_.Step();
    EXPECT_EQ(Count("Pictures/star"), 1);
    image.Owner().SetActive(true);
    host_.Step();
    EXPECT_EQ(Count("Pictures/star"), 1);
}

TEST_F(SpriteLoaderTest, AMissingPictureThrowsAndLeavesWhatWasShown) {
    auto& image = AddImage("Icon");
    ImageExtention::LoadSprite(image, "Pictures/star");
    // The failure must come before anything is changed. Image, loader and cache still agree on the
    // star, and the next frame draws it without a problem.
    EXPECT_THROW(ImageExtention::LoadSprite(image, "Pictures/nowhere"), std::runtime_error);
    EXPECT_EQ(image.Sprite(), "Pictures/star");
    EXPECT_EQ(Count("Pictures/star"), 1);
    host_.Step();
    EXPECT_TRUE(host_.Renderer().Problems().empty());
}

TEST_F(SpriteLoaderTest, ALoaderOnAnObjectThatNeverEnteredASceneReleasesWhenItGoes) {
    auto object = std::make_unique<Platform::GameObject>("Detached", Platform::TransformKind::Rect);
    auto& image = object->AddComponent<Platform::Image>();
    ImageExtention::LoadSprite(image, "Pictures/star");
    EXPECT_EQ(Count("Pictures/star"), 1);
    // There is no scene and no frame here, so the release has to happen in the destruction of the
    // object itself.
    object.reset();
    EXPECT_FALSE(assets_.IsCached("Pictures/star"));
}

TEST_F(SpriteLoaderTest, ALoaderWithoutAnImageWarnsAndHoldsNothing) {
    auto& object = Platform::UiBuilder::AddRect(*canvas_, "Bare", 0, 0, 10, 10);
    auto& loader = object.AddComponent<SpriteLoader>();
    // A loader set up by hand has nowhere to show the picture. It warns rather than throws, and
    // takes no retain that nobody would see.
    loader.SetAssetPath("Pictures/star");
    EXPECT_TRUE(Warned("has no image"));
    EXPECT_EQ(loader.RetainedSprite(), nullptr);
    EXPECT_FALSE(assets_.IsCached("Pictures/star"));
}

TEST_F(SpriteLoaderTest, WithoutAnAssetSourceLoadingIsAClearError) {
    auto& image = AddImage("Icon");
    // A missing source is a mistake in the set-up and gives logic_error, apart from the
    // runtime_error of a missing picture. The fixture's destructor resets the context a second
    // time.
    UIKit::UIContext::Main().Reset();
    EXPECT_THROW(ImageExtention::LoadSprite(image, "Pictures/star"), std::logic_error);
}

}  // namespace
}  // namespace AssetsTests
