/*
 * Tests finding sprites by their bare name. The bundle reads a repository asset that lists sprite
 * paths, and hands the path that fits a name to the asset manager for loading. An unlisted name
 * gives null and a warning, while a listed name without its picture throws.
 */
#include <stdexcept>

#include "AssetsHarness.h"
#include "UIKit/NotImplementedError.h"

namespace AssetsTests {
namespace {

using Velmora::Presentation::UISpriteBundle;

using UISpriteBundleTest = AssetsTest;

TEST_F(UISpriteBundleTest, FindsSpritesByNameThroughTheAssetSource) {
    auto star = UISpriteBundle::Main().Find("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->Path(), "Pictures/star");
    // The bundle and the manager share one sprite object, so a picture found by name is not loaded
    // twice.
    EXPECT_EQ(assets_.GetSprite("Pictures/star"), star);
    auto heart = UISpriteBundle::Main().Find("heart");
    ASSERT_NE(heart, nullptr);
    // The name leaves out the extension, but the path keeps it.
    EXPECT_EQ(heart->Path(), "Pictures/heart.svg");
}

TEST_F(UISpriteBundleTest, AnUnknownNameWarnsAndGivesNone) {
    EXPECT_EQ(UISpriteBundle::Main().Find("moon"), nullptr);
    EXPECT_TRUE(Warned("UISprite Asset not found : moon"));
}

TEST_F(UISpriteBundleTest, ANamedPictureThatIsNotThereIsAnError) {
    EXPECT_THROW(UISpriteBundle::Main().Find("missing"), std::runtime_error);
}

TEST_F(UISpriteBundleTest, APathWithoutARepositoryLeavesTheBundleEmpty) {
    UISpriteBundle bundle(assets_, "UI/Panel");
    EXPECT_TRUE(Warned("UI/Panel holds no sprite repository"));
    EXPECT_EQ(bundle.Find("star"), nullptr);
}

TEST_F(UISpriteBundleTest, VariantRepositoriesAreNotImplemented) {
    // Caught by hand because the message is compared too; FAIL covers the case where nothing is
    // thrown.
    try {
        UISpriteBundle::Named("Halloween");
        FAIL() << "no exception";
    } catch (const UIKit::NotImplementedError& error) {
        EXPECT_STREQ(error.what(), "UISpriteAsset : A varianted repository name feature is not implemented.");
    }
}

TEST_F(UISpriteBundleTest, ClearingTheAssetsMakesTheBundleReloadItsRepository) {
    ASSERT_NE(UISpriteBundle::Main().Find("star"), nullptr);
    // Empties the cache under the bundle, which must not go on with what it had loaded.
    assets_.Clear();
    ASSERT_NE(UISpriteBundle::Main().Find("star"), nullptr);
}

}  // namespace
}  // namespace AssetsTests
