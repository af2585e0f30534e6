/*
 * Loads templates on demand and keeps them, so a returned pointer stays good until Clear or the
 * end of this source.
 */
#include "UIKit/TemplateAssetSource.h"

namespace UIKit {

const Platform::GameObject* TemplateAssetSource::GetObjectTemplate(std::string_view assetPath) {
    if (const auto found = templates_.find(assetPath); found != templates_.end()) {
        return found->second.get();
    }
    std::unique_ptr<Platform::GameObject> loaded;
    if (loader_.Folder().Exists(assetPath)) {
        loaded = loader_.Instantiate(assetPath);
    }
    // A missing file stores null, which the lookup above then returns without asking the folder
    // again.
    return templates_.emplace(std::string(assetPath), std::move(loaded)).first->second.get();
}

}  // namespace UIKit
