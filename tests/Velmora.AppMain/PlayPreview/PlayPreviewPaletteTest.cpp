#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/Render3D/Camera.h"
#include "Platform/Render3D/Renderer3D.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.AppMain/PlayPreviewHost.h"
#include "Velmora.Presentation/Play/Accessibility/PlayAccessibility.h"
#include "Velmora.Presentation/Play/Accessibility/PlayPalette.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/NotesCamera.h"

namespace Velmora::AppMain {
namespace {

using namespace Platform;
using Presentation::PlayPalette;

bool Near(std::uint32_t got, std::uint32_t want, int tolerance) {
    for (int shift : {24, 16, 8}) {
        if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}

// What frame 300 of the preview shows where a long note's head, a tap and the long note's band
// stand: the faces probed just below their middle bar, the band halfway to its next point.
struct Probes {
    std::uint32_t holdHead = 0;
    std::uint32_t tap = 0;
    std::uint32_t band = 0;
    // Renderers still drawing a picture the colour-blind palette replaces.
    std::vector<std::string> unpainted;
};

Probes ProbeFrame300(bool colourBlind) {
    Testing::PlayPreviewHost preview({1280, 720}, [colourBlind](PreferenceStore& store) {
        if (!colourBlind) return;  // nothing stored: the default
        Presentation::PlayAccessibility settings;
        settings.SetColourBlindPalette(true);
        settings.Save(store);
    });
    HeadlessHost& host = preview.host;
    host.Step(300);
    const Camera* camera = Presentation::NotesCamera::Camera();
    Probes probes;
    if (camera == nullptr) return probes;
    const auto pixel = [&](const glm::vec3& world, int dx, int dy) {
        const glm::vec3 at = camera->WorldToScreenPoint(world);
        return host.PixelAt(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
    };
    const PlayPalette& colourBlindPalette = PlayPalette::Of(PlayPalette::Kind::ColourBlind);
    for (GameObject* root : host.GetScene().RootObjects()) {
        for (auto* renderer : root->GetComponentsInChildren<Renderer3D>(true)) {
            if (colourBlindPalette.Picture(renderer->picture) != renderer->picture)
                probes.unpainted.push_back(renderer->Owner().Path() + " " + renderer->picture);
            if (!renderer->Owner().ActiveInHierarchy()) continue;
            const std::string& picture = renderer->picture;
            if (picture.ends_with("HoldHeadNote")) probes.holdHead = pixel(renderer->GetTransform().Position(), 20, 2);
            if (picture.ends_with("TapNote")) probes.tap = pixel(renderer->GetTransform().Position(), 20, 2);
        }
        for (auto* group : root->GetComponentsInChildren<Presentation::NoteGroupView>()) {
            const auto& points = group->BandPoints();
            if (group->LinkEnabled() && points.size() >= 2) probes.band = pixel((points[0] + points[1]) * 0.5f, 0, 0);
        }
    }
    return probes;
}

// The same frame on both palettes: the long note turns from violet to silver, the tap from cyan
// to a deeper sky blue, the band with its head; and with the palette on, no view of the highway,
// hidden or shown, pooled or template, keeps a picture of the default palette.
TEST(PlayPreviewPalette, TheColourBlindPaletteRepaintsEveryNoteViewAtKnownPixels) {
    const Probes standard = ProbeFrame300(false);
    EXPECT_TRUE(Near(standard.holdHead, 0x8969F1FF, 24)) << std::hex << standard.holdHead;
    EXPECT_TRUE(Near(standard.tap, 0x4DC8F2FF, 24)) << std::hex << standard.tap;
    EXPECT_TRUE(Near(standard.band, 0x7F79A8FF, 16)) << std::hex << standard.band;
    EXPECT_FALSE(standard.unpainted.empty());  // the default keeps its own pictures

    const Probes accessible = ProbeFrame300(true);
    EXPECT_TRUE(Near(accessible.holdHead, 0xB4BFCDFF, 24)) << std::hex << accessible.holdHead;
    EXPECT_TRUE(Near(accessible.tap, 0x459FD8FF, 24)) << std::hex << accessible.tap;
    EXPECT_TRUE(Near(accessible.band, 0x9093A3FF, 16)) << std::hex << accessible.band;
    EXPECT_TRUE(accessible.unpainted.empty()) << accessible.unpainted.front();
}

}  // namespace
}  // namespace Velmora::AppMain
