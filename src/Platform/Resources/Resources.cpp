/*
 * Reads content through the template loader's folder, either at once or on a later frame. The
 * asynchronous loads wrap their synchronous counterpart and the completion in one piece of work,
 * which Later hands to the frame scheduler. Errors travel as exceptions in both cases; only Later
 * turns them into an onError call.
 */
#include "Platform/Resources/Resources.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "Foundation/Log/Log.h"

namespace Platform {

Resources::Resources(TemplateLoader& templates, FrameScheduler& scheduler)
    : templates_(templates), scheduler_(scheduler) {}

std::string Resources::LoadText(std::string_view path) const {
    return Folder().ReadText(path);
}

std::vector<ResourceFolder::TextResource> Resources::LoadTexts(std::string_view folder) const {
    return Folder().ReadTexts(folder);
}

PictureResource Resources::LoadPicture(std::string_view path) const {
    constexpr std::array<std::string_view, 2> formats{"png", "svg"};
    std::optional<std::filesystem::path> file;
    std::string format;
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    // A dot counts only after the last slash: "UI/v1.2/logo" has no extension, while "UI/logo.v2"
    // has "v2" and is refused below.
    const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    if (hasExtension) {
        format = std::string(path.substr(dot + 1));
        // The comparison is exact, so "PNG" in capitals is refused too.
        if (std::find(formats.begin(), formats.end(), format) == formats.end()) {
            throw std::invalid_argument(fmt::format("not a picture (png or svg): {}", path));
        }
        file = Folder().Find(path);
    } else {
        // The order of formats decides which file wins when both exist.
        for (const auto candidate : formats) {
            file = Folder().Find(fmt::format("{}.{}", path, candidate));
            if (file) {
                format = std::string(candidate);
                break;
            }
        }
    }
    if (!file) {
        throw std::runtime_error(fmt::format("not found : {}", path));
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Catches a file that was found but could not be opened. An empty file passes, because
    // inserting nothing sets the fail bit on bytes, not on in.
    if (!in || in.bad()) {
        throw std::runtime_error(fmt::format("cannot read resource : {}", path));
    }
    return PictureResource{*file, format, bytes.str()};
}

Foundation::Subscription Resources::Later(std::function<void()> work, ErrorHandler onError) {
    return scheduler_.NextFrame([work = std::move(work), onError = std::move(onError)] {
        // The work includes the caller's completion, so an exception thrown by the completion
        // reaches onError just like a failed load.
        try {
            work();
        } catch (...) {
            if (!onError) {
                throw;  // the scheduler logs it
            }
            onError(std::current_exception());
        }
    });
}

Foundation::Subscription Resources::LoadTextAsync(std::string path, std::function<void(std::string)> completion,
                                                  ErrorHandler onError) {
    // The path is owned by the closure because it runs after this call returns. It also holds
    // this, so the Resources object must outlive a pending load.
    return Later([this, path = std::move(path), completion = std::move(completion)] { completion(LoadText(path)); },
                 std::move(onError));
}

Foundation::Subscription Resources::LoadPictureAsync(std::string path, std::function<void(PictureResource)> completion,
                                                     ErrorHandler onError) {
    return Later([this, path = std::move(path), completion = std::move(completion)] { completion(LoadPicture(path)); },
                 std::move(onError));
}

Foundation::Subscription Resources::LoadTemplateAsync(std::string path,
                                                      std::function<void(std::unique_ptr<GameObject>)> completion,
                                                      ErrorHandler onError) {
    return Later([this, path = std::move(path), completion = std::move(completion)] { completion(LoadTemplate(path)); },
                 std::move(onError));
}

}  // namespace Platform
