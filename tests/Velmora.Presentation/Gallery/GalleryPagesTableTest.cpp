#include "Platform/Localization/LocalizationTable.h"
#include "Platform/Services/ResourceFolder.h"
#include "Velmora.Presentation/Gallery/GalleryPages.h"

#include <gtest/gtest.h>

#include <set>

namespace Velmora::Presentation {
namespace {

// Every row of the page table names a scene that ships and a title every language has, so a
// page added by one line cannot show a key in the page bar or a tab that fails to load.
TEST(GalleryPagesTableTest, EveryPageHasItsSceneAndItsTitleInEveryLanguage) {
    const Platform::ResourceFolder resources(Platform::ResourceFolder::DefaultRoot());
    ASSERT_FALSE(GalleryPages().empty());
    EXPECT_EQ(GalleryPages().front().scene, "Gallery") << "the first page is the one the game opens";
    std::set<std::string_view> scenes;
    for (const GalleryPage& page : GalleryPages()) {
        EXPECT_TRUE(scenes.insert(page.scene).second) << page.scene << " is listed twice";
        EXPECT_NO_THROW(resources.ReadText("Scenes/" + std::string(page.scene))) << page.scene;
        EXPECT_EQ(GalleryPageIndex(page.scene), static_cast<int>(scenes.size()) - 1);
    }
    EXPECT_EQ(GalleryPageIndex("Play"), -1);
    for (const std::string& language : Platform::LocalizationTable::LanguageNames()) {
        Platform::LocalizationTable table(resources);
        table.SetLanguage(language);
        for (const GalleryPage& page : GalleryPages()) {
            EXPECT_TRUE(table.Has(page.titleKey)) << language << " lacks " << page.titleKey;
        }
    }
}

}  // namespace
}  // namespace Velmora::Presentation
