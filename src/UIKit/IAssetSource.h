#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Foundation/Log/Log.h"
#include "Foundation/Reactive/EventStream.h"
#include "Platform/Render/Texture.h"
#include "Platform/Services/ResourceFolder.h"

namespace Platform {
class GameObject;
}

namespace UIKit {

// A picture loaded by resource path and shared by everything that shows it. An image shows it
// by its path; the sprite itself keeps the decoded picture alive until it is unloaded, so a
// screen that holds it never waits for a decode.
class Sprite {
public:
    Sprite(std::string path, std::shared_ptr<Platform::Texture> texture)
        : path_(std::move(path)),
          width_(texture ? texture->Width() : 0),
          height_(texture ? texture->Height() : 0),
          texture_(std::move(texture)) {}

    const std::string& Path() const { return path_; }
    // The last part of the path without its extension: "Characters/Aoi/icon.png" is "icon".
    std::string_view Name() const {
        std::string_view name = path_;
        if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos) {
            name.remove_prefix(slash + 1);
        }
        if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos && dot > 0) {
            name = name.substr(0, dot);
        }
        return name;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

    bool IsLoaded() const { return texture_ != nullptr; }
    const std::shared_ptr<Platform::Texture>& Picture() const { return texture_; }
    void Unload() { texture_.reset(); }

private:
    std::string path_;
    int width_;
    int height_;
    std::shared_ptr<Platform::Texture> texture_;
};

using SpritePtr = std::shared_ptr<Sprite>;

// A one-shot load shared by everyone who asks for the same path while it runs: it yields its
// sprite once or fails once, and a subscriber that comes after the outcome hears it at once.
// A load that is cancelled never yields.
class SpriteStream {
public:
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    static std::shared_ptr<SpriteStream> Of(SpritePtr sprite) {
        auto stream = std::make_shared<SpriteStream>();
        stream->Yield(std::move(sprite));
        return stream;
    }
    static std::shared_ptr<SpriteStream> Failed(std::exception_ptr error) {
        auto stream = std::make_shared<SpriteStream>();
        stream->Fail(std::move(error));
        return stream;
    }

    // Without onError a failure goes to the engine log as an exception, which is where the
    // game's error handler hears of it.
    [[nodiscard]] Foundation::Subscription Subscribe(std::function<void(const SpritePtr&)> onNext,
                                                     ErrorHandler onError = {}) {
        auto deliver = [onNext = std::move(onNext), onError = std::move(onError)](const Outcome& outcome) {
            if (outcome.error) {
                onError ? onError(outcome.error) : Foundation::Log::Exception(outcome.error);
            } else if (onNext) {
                onNext(outcome.sprite);
            }
        };
        if (done_) {
            deliver(outcome_);
            return {};
        }
        return outcomes_.Subscribe(std::move(deliver));
    }

    void Yield(SpritePtr sprite) { Finish({std::move(sprite), nullptr}); }
    void Fail(std::exception_ptr error) { Finish({nullptr, std::move(error)}); }
    bool IsDone() const { return done_; }

private:
    struct Outcome {
        SpritePtr sprite;
        std::exception_ptr error;
    };

    void Finish(Outcome outcome) {
        if (done_) {
            return;
        }
        done_ = true;
        outcome_ = std::move(outcome);
        outcomes_.OnNext(outcome_);
    }

    bool done_ = false;
    Outcome outcome_;
    Foundation::EventStream<Outcome> outcomes_;
};

// Where views and their pictures come from. The game's asset manager implements it;
// TemplateAssetSource is the plain one over the template loader and holds no pictures.
class IAssetSource {
public:
    virtual ~IAssetSource() = default;
    // The template at a resource path, kept by the source; null when the path holds nothing.
    // Callers clone it and never change it.
    virtual const Platform::GameObject* GetObjectTemplate(std::string_view assetPath) = 0;

    // The picture at a resource path; throws when the path holds none.
    virtual SpritePtr GetSprite(std::string_view assetPath) {
        throw std::runtime_error("not found : " + std::string(assetPath));
    }
    // The text at a resource path; throws "not found : <path>" when the path holds none.
    virtual std::string GetTextAsset(std::string_view assetPath) {
        throw std::runtime_error("not found : " + std::string(assetPath));
    }
    // Every text resource directly in a folder, sorted by name; empty when there is none.
    virtual std::vector<Platform::ResourceFolder::TextResource> GetTextAssets(std::string_view folderPath) {
        (void)folderPath;
        return {};
    }
    // The picture at a resource path, loaded on a later frame unless it is at hand.
    virtual std::shared_ptr<SpriteStream> GetSpriteAsObservable(std::string_view assetPath) {
        return SpriteStream::Failed(
            std::make_exception_ptr(std::runtime_error("not found : " + std::string(assetPath))));
    }
};

}  // namespace UIKit
