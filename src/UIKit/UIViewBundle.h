#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Scene/FieldTable.h"
#include "Platform/Scene/GameObject.h"
#include "UIKit/UIViewRepository.h"

namespace UIKit {

class IAssetSource;

// The view templates by name, from the view repository.
class UIViewBundle {
public:
    // Created on first use over the installed asset source (UIContext), from the default
    // repository path.
    static UIViewBundle& Main();
    static void ResetMain();
    // Repositories every main bundle adds after the default one, from now on (the game's
    // screens); a bundle made again after a reset has them too.
    static void SetDefaultRepositories(std::vector<std::string> paths);
    // Variant repositories by name are not offered.
    [[noreturn]] static UIViewBundle Named(std::string_view name);

    explicit UIViewBundle(IAssetSource& source,
                          std::string_view repositoryPath = UIViewRepository::DefaultResourcePath);

    // A path that holds no repository leaves the bundle empty, with a warning.
    void Load(std::string_view path);
    // Templates that ship apart from the main repository (a gallery page's own) are found
    // after it: a name both hold is the main repository's. Adding one twice adds it once.
    void AddRepository(std::string_view path);

    const UIComponent* FindView(std::string_view templateName) const;
    template <class T>
    const T* FindView(std::string_view templateName) const {
        return dynamic_cast<const T*>(FindView(templateName));
    }
    template <class T>
    const T* FindView() const {
        return FindView<T>(T::TypeName);
    }

    // A fresh copy, in no scene; throws "UIViewAsset : <name> is not found." for a name the
    // repository does not have.
    std::unique_ptr<Platform::GameObject> InstantiateView(std::string_view templateName) const;

private:
    static std::vector<std::string>& DefaultRepositories();

    IAssetSource& source_;
    const UIViewRepository* repository_ = nullptr;
    std::vector<const UIViewRepository*> added_;
};

}  // namespace UIKit
