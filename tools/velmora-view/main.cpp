// velmora-view: renders one view template headless to a PNG, for designers and for tests.
#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Core/Engine.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render/Text.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/UIKitTypes.h"
#include "Velmora.AppMain/Scenes/GameTypes.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using namespace Platform;

// A template that is a screen brings its own canvas; a part (a list row, a button) is shown
// in the middle of a plain one.
GameObject& Place(Scene& scene, std::unique_ptr<GameObject> view) {
    if (view->GetComponent<Canvas>() != nullptr) return scene.AddRoot(std::move(view));
    GameObject& canvas = scene.CreateRoot("Canvas", TransformKind::Rect);
    canvas.AddComponent<Canvas>();
    return canvas.AddChild(std::move(view));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Renders a view template headless to a PNG.\n"
        "TEMPLATE is a resource path (\"UI/Gallery/GalleryView\") or a .json file; templates it\n"
        "includes are read from the resources folder."};
    std::string templateName;
    std::string sizeText = "1280x720";
    std::string out;
    std::string resources;
    std::string language = "English";
    int frames = 2;
    app.add_option("TEMPLATE", templateName, "the view template")->required();
    app.add_option("--size", sizeText, "picture size WIDTHxHEIGHT")->capture_default_str();
    app.add_option("--out", out, "the PNG to write")->required();
    app.add_option("--resources", resources, "the resources folder (default: $VELMORA_RESOURCES or the checkout's)");
    app.add_option("--language", language, "English, Japanese or ChineseTraditional")
        ->check(CLI::IsMember({"English", "Japanese", "ChineseTraditional"}))
        ->capture_default_str();
    app.add_option("--frames", frames, "frames to run before the picture is taken")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    try {
        PixelSize size = ParsePixelSize(sizeText);
        // No window is ever opened; the software renderer draws into memory.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::filesystem::path root =
            resources.empty() ? ResourceFolder::DefaultRoot() : std::filesystem::path(resources);
        if (!std::filesystem::is_directory(root)) throw std::runtime_error("no resources folder at " + root.string());

        TypeRegistry& types = TypeRegistry::Default();
        RegisterRenderTypes(types);
        RegisterRender3DTypes(types);
        RegisterUITypes(types);
        RegisterAnimationTypes(types);
        UIKit::RegisterUIKitTypes(types);
        Velmora::Presentation::RegisterGalleryTypes(types);
        Velmora::AppMain::RegisterGameTypes(types);
        Text::SetCurrentLanguage(language);

        // The game's own engine, headless: the picture is the frame the game would draw.
        EngineOptions options;
        options.resources = root;
        options.size = size;
        auto engine = Engine::CreateHeadless(options);
        // Labels named by key show the language's texts, when the resources have them.
        if (ResourceFolder(root).Exists("Localization/" + language)) {
            engine->Localization().SetLanguage(language);
            Velmora::Presentation::LocalizeHelper::Install(engine->Localization());
        }
        TemplateLoader& loader = engine->Templates();
        std::unique_ptr<GameObject> view;
        if (templateName.ends_with(".json") && std::filesystem::is_regular_file(templateName)) {
            std::ifstream file(templateName, std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            if (!file) throw std::runtime_error("cannot read " + templateName);
            view = loader.Parse(text.str(), templateName);
        } else {
            view = loader.Instantiate(templateName);
        }

        Place(engine->Scenes().CreateScene("View"), std::move(view));
        engine->Step(frames);
        if (engine->Loop().QuitRequested()) throw std::runtime_error("interrupted; " + out + " was not written");
        engine->Renderer().SaveScreenshot(out);
        const auto& problems = engine->Renderer().Problems();
        for (const std::string& problem : problems)
            std::cerr << "velmora-view: " << templateName << ": " << problem << '\n';
        if (!problems.empty()) return 1;
        // Names and paths go through the JSON writer: a quote or a backslash in them stays valid JSON.
        const nlohmann::ordered_json line{
            {"template", templateName}, {"out", out}, {"width", size.width}, {"height", size.height}};
        std::cout << line.dump() << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "velmora-view: " << error.what() << '\n';
        return 1;
    }
}
