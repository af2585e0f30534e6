// Feeds arbitrary text to the template and settings loaders. Any failure other than a
// TemplateError (a crash, a sanitizer report, another exception) is a bug.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Platform/Scene/Scene.h"
#include "TemplateFuzzTypes.h"

namespace {

using TemplateFuzz::Registry;

// A loader that already holds two templates for inputs to nest ("UI/Label", and "UI/Button" with
// a reference inside). They are written to a scratch folder once, loaded into the loader's
// cache and the folder is removed again, so runs leave nothing behind.
Platform::TemplateLoader& Loader() {
    static Platform::TemplateLoader loader = [] {
        const auto dir =
            std::filesystem::temp_directory_path() / ("velmora-fuzz-templates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "UI");
        std::ofstream(dir / "UI/Label.json") << R"({"rect": {}, "components": [{"type": "Label", "text": "x"}]})";
        std::ofstream(dir / "UI/Button.json")
            << R"({"rect": {}, "components": [{"type": "Button", "label": "a"}], "children": [{"name": "a",
                  "rect": {}, "components": [{"type": "Label"}]}]})";
        Platform::TemplateLoader made(Platform::ResourceFolder(dir), Registry());
        (void)made.Instantiate("UI/Label");
        (void)made.Instantiate("UI/Button");
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        return made;
    }();
    return loader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto& loader = Loader();
    try {
        auto tree = loader.Parse(text, "fuzz.json");
        auto copy = tree->Clone();
        (void)copy->Find("a/b");
        if (auto* rect = copy->GetRectTransform()) {
            (void)rect->WorldRect();
        }
        Platform::Scene scene("fuzz");
        scene.AddRoot(std::move(copy));
        scene.Update();
        scene.LateUpdate();
        scene.EndFrame();
    } catch (const Platform::TemplateError&) {
    }
    try {
        (void)loader.ParseSettings(text, "fuzz.json");
    } catch (const Platform::TemplateError&) {
    }
    return 0;
}
