#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/args.h>
#include <fmt/format.h>

#include "Platform/Localization/LocalizationTable.h"
#include "UIKit/IAssetSource.h"

namespace Velmora::Presentation {

// The game's localised texts, by key, in the language the table is set to. Without an
// installed table a text is its key, as for a key the table lacks, so an early alert still
// shows something.
class LocalizeHelper {
public:
    static void Install(Platform::LocalizationTable& table) { table_ = &table; }
    static void Reset() { table_ = nullptr; }
    static Platform::LocalizationTable* Table() { return table_; }

    // None of the game's languages runs right to left, so the text is used as it stands.
    static std::string Get(std::string_view key);

    // "{0}", "{1}" … replaced by the arguments; with none the text is returned untouched,
    // placeholders included. A text whose placeholders do not fit its arguments (a slip in a
    // translation) is shown unformatted, with a warning, rather than failing the screen.
    template <class... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        std::string text = Get(key);
        if constexpr (sizeof...(Args) == 0) {
            return text;
        } else {
            fmt::dynamic_format_arg_store<fmt::format_context> store;
            (store.push_back(args), ...);
            return FormatText(key, text, store);
        }
    }

    // The localised asset's resource path for a key, or nothing.
    static std::optional<std::string> GetAssetPath(std::string_view key);
    // The localised picture for a key, or null (with a warning) when the table names none or
    // the path holds no picture.
    template <class T>
    requires std::same_as<T, UIKit::Sprite>
    static UIKit::SpritePtr GetAsset(std::string_view key) { return GetSpriteAsset(key); }

private:
    static std::string FormatText(std::string_view key, const std::string& text,
                                  const fmt::dynamic_format_arg_store<fmt::format_context>& args);
    static UIKit::SpritePtr GetSpriteAsset(std::string_view key);

    static inline Platform::LocalizationTable* table_ = nullptr;
};

}  // namespace Velmora::Presentation
