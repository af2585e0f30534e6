/*
 * Looks up view templates by name in a main repository and then in added ones, and clones the
 * object that holds the match. One shared bundle is built on first use from the UI context's asset
 * source and the listed default repositories. Changing that list or resetting destroys the bundle,
 * so a reference taken from Main must not be kept across either; the next Main call builds a new
 * one.
 */
#include "UIKit/UIViewBundle.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "Foundation/Log/Log.h"
#include "UIKit/IAssetSource.h"
#include "UIKit/NotImplementedError.h"
#include "UIKit/UIContext.h"

namespace UIKit {

namespace {
std::unique_ptr<UIViewBundle>& MainSlot() {
    static std::unique_ptr<UIViewBundle> main;
    return main;
}
}  // namespace

UIViewBundle& UIViewBundle::Main() {
    auto& main = MainSlot();
    if (!main) {
        IAssetSource* source = UIContext::Main().AssetSource();
        if (source == nullptr) {
            // The slot is still empty at this throw, so a later call can succeed once a source is
            // installed.
            throw std::logic_error("UIViewAsset : no asset source is installed in the UI context.");
        }
        main = std::make_unique<UIViewBundle>(*source);
        for (const std::string& path : DefaultRepositories()) main->AddRepository(path);
    }
    return *main;
}

std::vector<std::string>& UIViewBundle::DefaultRepositories() {
    static std::vector<std::string> paths;
    return paths;
}

void UIViewBundle::SetDefaultRepositories(std::vector<std::string> paths) {
    DefaultRepositories() = std::move(paths);
    ResetMain();
}

void UIViewBundle::ResetMain() {
    MainSlot().reset();
}

UIViewBundle UIViewBundle::Named(std::string_view) {
    throw NotImplementedError("UIViewAsset : A varianted repository name feature is not implemented.");
}

UIViewBundle::UIViewBundle(IAssetSource& source, std::string_view repositoryPath) : source_(source) {
    Load(repositoryPath);
}

void UIViewBundle::Load(std::string_view path) {
    // Cleared first, so a failed load does not leave the earlier main repository in use; added
    // repositories stay searchable.
    repository_ = nullptr;
    const Platform::GameObject* asset = source_.GetObjectTemplate(path);
    if (asset != nullptr) {
        repository_ = asset->GetComponent<UIViewRepository>();
    }
    if (repository_ == nullptr) {
        Foundation::Log::Warning("UIViewAsset : {} holds no view repository.", path);
    }
}

void UIViewBundle::AddRepository(std::string_view path) {
    const Platform::GameObject* asset = source_.GetObjectTemplate(path);
    const auto* repository = asset == nullptr ? nullptr : asset->GetComponent<UIViewRepository>();
    if (repository == nullptr) {
        Foundation::Log::Warning("UIViewAsset : {} holds no view repository.", path);
        return;
    }
    // The main repository is searched first anyway, so listing it again would only repeat a failed
    // lookup.
    if (repository != repository_ && std::find(added_.begin(), added_.end(), repository) == added_.end()) {
        added_.push_back(repository);
    }
}

const UIComponent* UIViewBundle::FindView(std::string_view templateName) const {
    if (repository_ != nullptr) {
        if (const UIComponent* found = repository_->Find(templateName)) {
            return found;
        }
    }
    // Added repositories are tried in the order they were added, so the earliest one holding a
    // name wins.
    for (const UIViewRepository* repository : added_) {
        if (const UIComponent* found = repository->Find(templateName)) {
            return found;
        }
    }
    return nullptr;
}

std::unique_ptr<Platform::GameObject> UIViewBundle::InstantiateView(std::string_view templateName) const {
    const UIComponent* found = FindView(templateName);
    if (found == nullptr) {
        throw std::runtime_error(fmt::format("UIViewAsset : {} is not found.", templateName));
    }
    // What is found is a component; the copy is made from the object it sits on.
    return found->Owner().Clone();
}

}  // namespace UIKit
