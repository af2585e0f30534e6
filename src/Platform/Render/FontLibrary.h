#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

typedef struct _TTF_Font TTF_Font;
typedef struct _FcConfig FcConfig;

namespace Platform {

// A face inside a font file (collections such as the CJK fonts hold several).
struct FontFace {
    std::filesystem::path file;
    int index = 0;
    std::string script;  // the HarfBuzz script its texts are shaped as ("Latn", "Hani")
    bool operator==(const FontFace&) const = default;
};

// Finds the game's faces through fontconfig and keeps each opened size. Languages are the
// game's names: "English", "Japanese", "ChineseTraditional"; any other name is treated as
// English. The CJK faces also carry Latin glyphs, so one text needs one face.
class FontLibrary {
public:
    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Throws std::runtime_error when fontconfig knows no face for the language at all.
    const FontFace& FaceFor(std::string_view language);

    // The face to draw `text` with: the language's face, or the first other face of the game
    // that has every glyph of the text when the language's face lacks some (a Japanese name
    // in an English list must not come out as boxes).
    const FontFace& FaceForText(std::string_view language, std::string_view utf8);

    // Opened at the pixel size, with shaping set for the face's script, left to right.
    TTF_Font* Open(const FontFace& face, int pixelSize);

private:
    FcConfig* Config();
    bool HasAllGlyphs(const FontFace& face, std::string_view utf8);

    FcConfig* config_ = nullptr;
    std::map<std::string, FontFace, std::less<>> faces_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
};

}  // namespace Platform
