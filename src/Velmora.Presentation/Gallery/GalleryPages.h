#pragma once

#include <span>
#include <string_view>

namespace Velmora::Presentation {

// One page of the gallery: a scene of its own ("Scenes/<scene>") and the localisation key of
// its title in the page bar. The scene shows the bar by including "UI/Gallery/PageBar" in its
// view and names "GallerySceneInstaller" as its composition root, which binds the bar.
struct GalleryPage {
    std::string_view scene;
    std::string_view titleKey;
    // The page scrolls with PageUp/PageDown itself; the bar then leaves those keys to it.
    bool usesPageKeys = false;
};

// The gallery's pages in the order the page bar shows them; a new page is one more row.
std::span<const GalleryPage> GalleryPages();

// The page whose scene this is, or -1.
int GalleryPageIndex(std::string_view scene);

}  // namespace Velmora::Presentation
