#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/Collection/UICollectionView.h"
#include "Velmora.Presentation/Gallery/CollectionPage.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Velmora::Presentation {
namespace {

using namespace Platform;

// The shipped collection page at 1280 x 720, driven as a player would.
class CollectionPageTest : public ::testing::Test {
protected:
    CollectionPageTest() : host({1280, 720}) {
        TypeRegistry& types = TypeRegistry::Default();
        RegisterRenderTypes(types);
        RegisterUITypes(types);
        RegisterGalleryTypes(types);  // the page bar at the bottom; the page's own types too
        TemplateLoader loader{ResourceFolder(ResourceFolder::DefaultRoot())};
        GameObject& view = host.GetScene().AddRoot(loader.Instantiate("UI/Collection/CollectionPageView"));
        page = view.GetComponent<CollectionPage>();
        page->ListenTo(host.Keys());
        host.Step(2);
    }
    std::string Status() const { return host.TextOf("GalleryCollection/About/Status"); }
    std::string InView() const { return host.TextOf("GalleryCollection/About/InView"); }
    std::string Position() const { return host.TextOf("GalleryCollection/Stages/Position"); }
    std::string CellsMade() const { return host.TextOf("GalleryCollection/About/CellsMade"); }
    // The top of the list is at y 176 on screen; rows are 54 high, 60 apart, after 8 of padding.
    static glm::vec2 RowOnScreen(int visibleIndex) { return {700, 176 + 8 + 27 + 60.0f * visibleIndex}; }

    HeadlessHost host;
    CollectionPage* page = nullptr;
    static constexpr int kFinger = 0;
};

TEST_F(CollectionPageTest, TapsOnRowsAndTheirButtonsAreReported) {
    EXPECT_EQ(InView(), "1 – 8");
    EXPECT_EQ(Position(), "Top");
    host.ClickAt(RowOnScreen(2), kFinger);
    EXPECT_EQ(Status(), "Stage 3 (Ultimate) tapped");
    host.ClickAt({1154, RowOnScreen(4).y}, kFinger);
    EXPECT_EQ(Status(), "Stage 5: Preview button tapped");
    host.Step();
    // The tapped row shows its accent; the others do not.
    EXPECT_EQ(host.PixelAt(479, static_cast<int>(RowOnScreen(2).y)), 0x5CE1FFFFu);
    EXPECT_NE(host.PixelAt(479, static_cast<int>(RowOnScreen(1).y)), 0x5CE1FFFFu);
}

TEST_F(CollectionPageTest, KeysButtonsAndDragsScrollTheTenThousandRowsWithElevenCells) {
    // A jump lands at the end of the frame; the side panel reads it on the next.
    host.KeyPress(SDLK_END);
    host.Step(2);
    EXPECT_EQ(InView(), "9,992 – 10,000");
    EXPECT_EQ(Position(), "Bottom");
    host.KeyPress(SDLK_PAGEUP);
    host.Step(20);
    EXPECT_EQ(InView(), "9,985 – 9,993");  // a page: the viewport less a row
    host.KeyPress(SDLK_UP);
    host.Step(20);
    EXPECT_EQ(InView(), "9,984 – 9,992");

    host.Click("GalleryCollection/About/Middle", kFinger);
    host.Step(2);
    EXPECT_EQ(Status(), "Scrolled Stage 5,000 to the middle");
    EXPECT_EQ(InView(), "4,996 – 5,004");
    host.ClickAt({700, 420}, kFinger);  // the middle of the list
    EXPECT_EQ(Status(), "Stage 5,000 (Wizard) tapped");

    host.Drag({700, 600}, {700, 250}, 10, kFinger);
    host.Step(120);
    EXPECT_NE(InView(), "4,996 – 5,004");
    host.Click("GalleryCollection/About/Top", kFinger);
    host.Step(2);
    EXPECT_EQ(InView(), "1 – 8");
    EXPECT_EQ(CellsMade(), "11 for 10,000 rows");
}

}  // namespace
}  // namespace Velmora::Presentation
