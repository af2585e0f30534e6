/*
 * Follows a 3D scene from JSON text to pixels. The scene, render and 3D types are registered, a
 * loader parses the template into an object tree, the tree joins a headless host's scene, and one
 * frame is drawn and sampled where each object should be. A template with a bad field value must
 * fail at parsing.
 */
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Templates/TemplateLoader.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

// A designer's 3D scene written as a template: a camera, a coloured quad, a line and a burst.
constexpr std::string_view kHighway = R"({
  "name": "Highway",
  "children": [
    {"name": "Camera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 100}]},
    {"name": "Quad", "transform": {"position": [-4, 0, 0]},
     "components": [{"type": "Sprite3D", "size": [2, 2], "color": "#ff0000"}]},
    {"name": "Link",
     "components": [{"type": "LineRenderer", "points": [[-4, 4, 0], [4, 4, 0]], "width": 1,
                     "colorGradient": "#0000ff"}]},
    {"name": "Burst", "transform": {"position": [4, 0, 0]},
     "components": [{"type": "ParticleEmitter", "rateOverTime": 0, "bursts": [[0, 1]], "startSpeed": [0, 0],
                     "startSize": [2, 2], "lifetime": [5, 5], "startColor": "#00ff00", "startColor2": "#00ff00",
                     "sizeOverLife": [[0, 1], [1, 0.5]], "colorOverLife": "#ffffff"}]}
  ]
})";

TEST(Render3DTemplateTest, ASceneAuthoredInJsonDrawsWhereItSays) {
    // The loader finds component types by name in this registry, so they are registered before
    // anything is parsed.
    TypeRegistry registry;
    RegisterSceneTypes(registry);
    RegisterRenderTypes(registry);
    RegisterRender3DTypes(registry);
    HeadlessHost host(PixelSize{320, 180});
    host.Renderer().clearColor = Color::Black();
    TemplateLoader loader(ResourceFolder(ResourceFolder::DefaultRoot()), registry);
    // The text is passed in directly, with a file name beside it. The scene takes over the parsed
    // root, so the camera and shapes are in place for the step.
    host.GetScene().AddRoot(loader.Parse(kHighway, "Highway.json"));
    host.Step();
    // One unit is 15.59 pixels at z = 0; the origin is pixel (160, 90).
    EXPECT_EQ(host.PixelAt(160 - 62, 90), 0xFF0000FFu);
    EXPECT_EQ(host.PixelAt(160, 90 - 62), 0x0000FFFFu);
    EXPECT_EQ(host.PixelAt(160 + 62, 90), 0x00FF00FFu);
    EXPECT_EQ(host.PixelAt(160, 90), 0x000000FFu);

    // The loader reports the unknown projection as a TemplateError, whereas decoding the field
    // directly throws FieldError.
    EXPECT_THROW(loader.Parse(R"({"components": [{"type": "Camera", "projection": "Fisheye"}]})", "Bad.json"),
                 TemplateError);
}

}  // namespace
}  // namespace Platform
