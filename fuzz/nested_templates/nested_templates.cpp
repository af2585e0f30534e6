// Feeds a small resources folder of templates that nest each other to the template loader: the
// input is up to eight files, "T/0" to "T/7", separated by lines of "---". "T/0" is
// instantiated (or, when it lists "objects", built as a scene file would be) into a fresh
// loader, so chains, cycles, fans and broken files in any file reach the loader's limits. Any
// failure other than a TemplateError (a crash, a sanitizer report, another exception) is a bug.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "../template_loading/TemplateFuzzTypes.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Services/JsonText.h"

namespace {

constexpr std::size_t kMaxFiles = 8;
constexpr std::string_view kSeparator = "\n---\n";

// One scratch folder for the whole run, on a memory file system where there is one; removed
// when the fuzzer exits.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code error;
        const std::filesystem::path memory = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
        root_ = base / ("velmora-fuzz-nested-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "T");
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    const std::filesystem::path& Root() const { return root_; }

    // Writes the files of one input and removes those it does not have.
    void Hold(const std::vector<std::string_view>& files) const {
        for (std::size_t i = 0; i < kMaxFiles; ++i) {
            const auto path = root_ / "T" / (std::to_string(i) + ".json");
            if (i < files.size()) {
                std::ofstream(path, std::ios::binary | std::ios::trunc) << files[i];
            } else {
                std::error_code ignored;
                std::filesystem::remove(path, ignored);
            }
        }
    }

private:
    std::filesystem::path root_;
};

std::vector<std::string_view> SplitFiles(std::string_view input) {
    std::vector<std::string_view> files;
    while (files.size() + 1 < kMaxFiles) {
        const auto at = input.find(kSeparator);
        if (at == std::string_view::npos) {
            break;
        }
        files.push_back(input.substr(0, at));
        input.remove_prefix(at + kSeparator.size());
    }
    files.push_back(input);
    return files;
}

void Exercise(std::unique_ptr<Platform::GameObject> tree) {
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto files = SplitFiles(input);
    folder.Hold(files);
    Platform::TemplateLoader loader(Platform::ResourceFolder(folder.Root()), TemplateFuzz::Registry());
    try {
        nlohmann::json scene;
        try {
            scene = Platform::ParseJsonText(files.front());
        } catch (const nlohmann::json::exception&) {
        }
        if (scene.is_object() && scene.contains("objects")) {
            for (auto& object : loader.BuildAll(scene["objects"], "T/0.json")) {
                Exercise(std::move(object));
            }
        } else {
            Exercise(loader.Instantiate("T/0"));
        }
    } catch (const Platform::TemplateError&) {
    }
    return 0;
}
