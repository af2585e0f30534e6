#pragma once

#include <string_view>

#include "UIKit/IAssetSource.h"
#include "Velmora.Presentation/Assets/UISpriteRepository.h"

namespace Velmora::Presentation {

// Named UI pictures (icons, badges) from the sprite repository, loaded through the installed
// asset source like every other picture.
class UISpriteBundle {
public:
    // Created on first use over the installed asset source, from the default repository path.
    static UISpriteBundle& Main();
    static void ResetMain();
    // Variant repositories by name are not offered.
    [[noreturn]] static UISpriteBundle Named(std::string_view name);

    explicit UISpriteBundle(UIKit::IAssetSource& source,
                            std::string_view repositoryPath = UISpriteRepository::DefaultResourcePath);

    // A path that holds no repository leaves the bundle empty, with a warning.
    void Load(std::string_view path);
    // The first sprite of that name; null, with a warning, when the repository has none.
    // Throws when the repository names a picture that is not there.
    UIKit::SpritePtr Find(std::string_view name) const;

private:
    UIKit::IAssetSource& source_;
    const UISpriteRepository* repository = nullptr;
};

}  // namespace Velmora::Presentation
