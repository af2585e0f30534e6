/*
 * Looks up texts and pictures in the installed table and turns failures into something a screen
 * can go on with: the key, the unformatted text or a null picture.
 */
#include "Velmora.Presentation/Assets/LocalizeHelper.h"

#include <exception>

#include "Foundation/Log/Log.h"
#include "UIKit/UIContext.h"

namespace Velmora::Presentation {

std::string LocalizeHelper::Get(std::string_view key) {
    if (table_ == nullptr) {
        return std::string(key);
    }
    return table_->Get(key);
}

std::string LocalizeHelper::FormatText(std::string_view key, const std::string& text,
                                       const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
    try {
        // The text is known only at run time, so a misfit appears as an exception: "{1}" with a
        // single argument throws, and the raw text is returned.
        return fmt::vformat(text, args);
    } catch (const fmt::format_error& error) {
        Foundation::Log::Warning("Localization: text of \"{}\" does not fit its arguments: {}", key, error.what());
        return text;
    }
}

std::optional<std::string> LocalizeHelper::GetAssetPath(std::string_view key) {
    if (table_ == nullptr) {
        return std::nullopt;
    }
    return table_->GetAsset(key);
}

UIKit::SpritePtr LocalizeHelper::GetSpriteAsset(std::string_view key) {
    const auto path = GetAssetPath(key);
    UIKit::IAssetSource* source = UIKit::UIContext::Main().AssetSource();
    // A key without a path, or a missing asset source, gives null without a warning; only a failed
    // load is logged.
    if (!path || source == nullptr) {
        return nullptr;
    }
    try {
        // GetSprite may throw for a path that holds no picture, and callers expect null instead.
        return source->GetSprite(*path);
    } catch (const std::exception& error) {
        Foundation::Log::Warning("Localization: asset of \"{}\" is not a picture: {}", key, error.what());
        return nullptr;
    }
}

}  // namespace Velmora::Presentation
