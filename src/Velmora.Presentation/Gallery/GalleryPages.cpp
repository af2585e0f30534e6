/*
 * Holds the fixed table of gallery pages and finds a page's index by its exact scene name.
 */
#include "Velmora.Presentation/Gallery/GalleryPages.h"

#include <array>

namespace Velmora::Presentation {

namespace {
// A row's index also sets its tab number and digit key, both one higher, so moving a row changes
// them. Rows without a third value leave usesPageKeys false.
constexpr std::array kPages{
    GalleryPage{"Gallery", "gallery_page_controls"},
    GalleryPage{"Gallery3D", "gallery_page_3d"},
    GalleryPage{"GalleryCollection", "gallery_page_collection", true},
    GalleryPage{"GalleryPresentation", "gallery_page_presentation"},
    GalleryPage{"GalleryAlerts", "gallery_page_alerts"},
    GalleryPage{"GalleryPreferences", "prefs_gallery_page"},
    GalleryPage{"GalleryAchievement", "achievement_gallery_page", true},
};
}  // namespace

std::span<const GalleryPage> GalleryPages() {
    return kPages;
}

int GalleryPageIndex(std::string_view scene) {
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        if (kPages[i].scene == scene) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Velmora::Presentation
