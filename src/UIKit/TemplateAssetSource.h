#pragma once

#include <map>
#include <memory>
#include <string>

#include "Platform/Templates/TemplateLoader.h"
#include "UIKit/IAssetSource.h"

namespace UIKit {

// Templates read by a template loader, each file once; a missing file is remembered as none.
// A file that exists but is broken is the loader's TemplateError, naming the file.
class TemplateAssetSource final : public IAssetSource {
public:
    explicit TemplateAssetSource(Platform::TemplateLoader& loader) : loader_(loader) {}

    const Platform::GameObject* GetObjectTemplate(std::string_view assetPath) override;
    std::string GetTextAsset(std::string_view assetPath) override { return loader_.Folder().ReadText(assetPath); }
    std::vector<Platform::ResourceFolder::TextResource> GetTextAssets(std::string_view folderPath) override {
        return loader_.Folder().ReadTexts(folderPath);
    }
    void Clear() { templates_.clear(); }

private:
    Platform::TemplateLoader& loader_;
    std::map<std::string, std::unique_ptr<Platform::GameObject>, std::less<>> templates_;
};

}  // namespace UIKit
