/*
 * Maps a language name to a font face through fontconfig and opens that face at a pixel size
 * through SDL_ttf. Found faces and opened fonts are cached in two maps that live as long as the
 * library, so fontconfig is asked once per table entry and a font is loaded once per file, index
 * and size. FaceForText adds a coverage test on top: it decodes the text and asks the opened font
 * for each code point.
 */
#include "Platform/Render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace Platform {

namespace {

struct LanguageFont {
    const char* language;
    const char* pattern;
    const char* script;
};

constexpr LanguageFont kLanguageFonts[] = {
    {"English", "DejaVu Sans:lang=en", "Latn"},
    {"Japanese", "Noto Sans CJK JP:lang=ja", "Hani"},
    {"ChineseTraditional", "Noto Sans CJK TC:lang=zh-tw", "Hani"},
};

const LanguageFont& Lookup(std::string_view language) {
    for (const auto& entry : kLanguageFonts) {
        if (language == entry.language) return entry;
    }
    // Unknown names get the first entry, so English must stay at the head of the table.
    return kLanguageFonts[0];
}

FontFace Match(FcConfig* config, const LanguageFont& entry) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(entry.pattern));
    if (!pattern) throw std::runtime_error(std::string("bad font pattern ") + entry.pattern);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    FontFace face;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The string belongs to the match pattern, so it is copied into the face before the
        // pattern is destroyed below.
        face.file = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    }
    if (match) FcPatternDestroy(match);
    if (face.file.empty()) throw std::runtime_error(std::string("no font found for ") + entry.language);
    face.script = entry.script;
    return face;
}

// Decodes one code point and advances; malformed bytes come back as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte's high bits give the length; 0 marks a stray continuation byte or an invalid
    // lead. The mask below then keeps the payload bits: E3 81 82 has length 3, keeps 3 from the
    // lead, then becomes 0xC1 and finally 0x3042.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return U'\uFFFD';
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Skips just the lead byte, so decoding resumes at the very next one and a valid
            // character after a broken sequence is not swallowed.
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return cp;
}

}  // namespace

FontLibrary::~FontLibrary() {
    if (config_) FcConfigDestroy(config_);
    // TTF_CloseFont after TTF_Quit would touch freed FreeType state.
    if (TTF_WasInit() == 0) return;
    for (auto& [key, font] : open_) TTF_CloseFont(font);
}

// An own configuration rather than fontconfig's process-wide one, so that it is freed.
FcConfig* FontLibrary::Config() {
    if (!config_) config_ = FcInitLoadConfigAndFonts();
    if (!config_) throw std::runtime_error("fontconfig cannot load its configuration");
    return config_;
}

const FontFace& FontLibrary::FaceFor(std::string_view language) {
    const LanguageFont& entry = Lookup(language);
    // Keyed by the table's name rather than the caller's, so unknown languages share the English
    // face. Map nodes do not move, so references handed out earlier stay valid when a face is
    // added, which FaceForText relies on for its primary face.
    if (auto it = faces_.find(entry.language); it != faces_.end()) return it->second;
    return faces_.emplace(entry.language, Match(Config(), entry)).first->second;
}

const FontFace& FontLibrary::FaceForText(std::string_view language, std::string_view utf8) {
    const FontFace& primary = FaceFor(language);
    if (HasAllGlyphs(primary, utf8)) return primary;
    // The table order decides which fallback wins. When no face covers the whole text, the
    // language's own face is used after all.
    for (const auto& entry : kLanguageFonts) {
        const FontFace& other = FaceFor(entry.language);
        if (HasAllGlyphs(other, utf8)) return other;
    }
    return primary;
}

bool FontLibrary::HasAllGlyphs(const FontFace& face, std::string_view utf8) {
    // Any size would do, because glyph coverage does not depend on it; a fixed one keeps this to a
    // single cached font per face.
    TTF_Font* font = Open(face, 16);
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        // Line breaks and tabs are layout, not glyphs, and must not push a text to another face.
        if (cp == U'\n' || cp == U'\r' || cp == U'\t') continue;
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) return false;
    }
    return true;
}

// The library keeps ownership of the returned font and closes it in its destructor, so callers
// must not close it. A failed open throws before anything is cached, so a later call tries again.
TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize) {
    auto key = std::make_tuple(face.file.string(), face.index, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.file.string().c_str(), pixelSize, face.index);
    if (!font) throw std::runtime_error("cannot open font " + face.file.string() + ": " + TTF_GetError());
    // Fails only without HarfBuzz, where SDL_ttf lays glyphs out one by one: still readable.
    TTF_SetFontScriptName(font, face.script.c_str());
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    open_.emplace(key, font);
    return font;
}

}  // namespace Platform
