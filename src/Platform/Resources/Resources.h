#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Services/ResourceFolder.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/Timing/FrameScheduler.h"

namespace Platform {

// A picture resource as the renderer decodes it: the file and its bytes.
struct PictureResource {
    std::filesystem::path file;
    std::string format;  // "png" or "svg"
    std::string bytes;
};

// The game's read-only content by resource path, synchronously or asynchronously. Every path
// stays inside the resources folder (ResourceFolder refuses the others). An asynchronous load
// runs on the main thread on a later frame and calls its completion there; the returned
// subscription cancels it, so an owner that keeps it in its Subscriptions() never hears of a
// load it no longer waits for. A failed asynchronous load calls onError, or, without one, is
// logged as an exception.
class Resources {
public:
    Resources(TemplateLoader& templates, FrameScheduler& scheduler);

    const ResourceFolder& Folder() const { return templates_.Folder(); }

    std::string LoadText(std::string_view path) const;
    // Every text resource directly in a folder, sorted by name.
    std::vector<ResourceFolder::TextResource> LoadTexts(std::string_view folder) const;
    // "UI/Title/logo" finds logo.png, then logo.svg; a path with its extension is used as it is.
    PictureResource LoadPicture(std::string_view path) const;
    std::unique_ptr<GameObject> LoadTemplate(std::string_view path) { return templates_.Instantiate(path); }
    template <class T>
    std::unique_ptr<T> LoadSettings(std::string_view path) {
        return templates_.LoadSettings<T>(path);
    }

    using ErrorHandler = std::function<void(std::exception_ptr)>;

    [[nodiscard]] Foundation::Subscription LoadTextAsync(std::string path, std::function<void(std::string)> completion,
                                                         ErrorHandler onError = {});
    [[nodiscard]] Foundation::Subscription LoadPictureAsync(std::string path,
                                                            std::function<void(PictureResource)> completion,
                                                            ErrorHandler onError = {});
    [[nodiscard]] Foundation::Subscription LoadTemplateAsync(
        std::string path, std::function<void(std::unique_ptr<GameObject>)> completion, ErrorHandler onError = {});
    template <class T>
    [[nodiscard]] Foundation::Subscription LoadSettingsAsync(std::string path,
                                                             std::function<void(std::unique_ptr<T>)> completion,
                                                             ErrorHandler onError = {}) {
        std::function<void()> work = [this, path = std::move(path), completion = std::move(completion)] {
            completion(templates_.LoadSettings<T>(path));
        };
        return Later(std::move(work), std::move(onError));
    }

private:
    Foundation::Subscription Later(std::function<void()> work, ErrorHandler onError);

    TemplateLoader& templates_;
    FrameScheduler& scheduler_;
};

}  // namespace Platform
