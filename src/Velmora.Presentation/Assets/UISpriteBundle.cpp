/*
 * Looks up pictures by short name in a repository's list of paths. Main builds one shared bundle
 * on first use, and the constructor calls Load to find the repository component on a template.
 * Find scans its paths and fetches the match from the same asset source, which must outlive the
 * bundle.
 */
#include "Velmora.Presentation/Assets/UISpriteBundle.h"

#include <memory>
#include <stdexcept>

#include "Foundation/Log/Log.h"
#include "Platform/Scene/GameObject.h"
#include "UIKit/NotImplementedError.h"
#include "UIKit/UIContext.h"

namespace Velmora::Presentation {

namespace {
std::unique_ptr<UISpriteBundle>& MainSlot() {
    static std::unique_ptr<UISpriteBundle> main;
    return main;
}
}  // namespace

UISpriteBundle& UISpriteBundle::Main() {
    auto& main = MainSlot();
    if (!main) {
        UIKit::IAssetSource* source = UIKit::UIContext::Main().AssetSource();
        if (source == nullptr) {
            throw std::logic_error("UISpriteAsset : no asset source is installed in the UI context.");
        }
        main = std::make_unique<UISpriteBundle>(*source);
    }
    return *main;
}

// References handed out by Main dangle after this; the next Main call builds a bundle over the
// source installed by then.
void UISpriteBundle::ResetMain() {
    MainSlot().reset();
}

UISpriteBundle UISpriteBundle::Named(std::string_view) {
    throw UIKit::NotImplementedError("UISpriteAsset : A varianted repository name feature is not implemented.");
}

UISpriteBundle::UISpriteBundle(UIKit::IAssetSource& source, std::string_view repositoryPath) : source_(source) {
    Load(repositoryPath);
}

void UISpriteBundle::Load(std::string_view path) {
    // Cleared first, so a failed load does not leave the earlier repository in use.
    repository = nullptr;
    if (const Platform::GameObject* asset = source_.GetObjectTemplate(path)) {
        repository = asset->GetComponent<UISpriteRepository>();
    }
    if (repository == nullptr) {
        Foundation::Log::Warning("UISpriteAsset : {} holds no sprite repository.", path);
    }
}

UIKit::SpritePtr UISpriteBundle::Find(std::string_view name) const {
    if (repository != nullptr) {
        for (const auto& path : repository->sprites) {
            // The temporary sprite only derives the name, "ok" from "UI/Icons/ok", so no picture
            // but the match is fetched.
            if (UIKit::Sprite(path, nullptr).Name() == name) {
                return source_.GetSprite(path);
            }
        }
    }
    Foundation::Log::Warning("UISprite Asset not found : {}", name);
    return nullptr;
}

}  // namespace Velmora::Presentation
