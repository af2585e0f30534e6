#pragma once

#include <string_view>

namespace Platform {
class GameObject;
}

namespace UIKit {

// Where views come from. The game's asset manager implements it; TemplateAssetSource is the
// plain one over the template loader.
class IAssetSource {
public:
    virtual ~IAssetSource() = default;
    // The template at a resource path, kept by the source; null when the path holds nothing.
    // Callers clone it and never change it.
    virtual const Platform::GameObject* GetObjectTemplate(std::string_view assetPath) = 0;
};

}  // namespace UIKit
