// Text layout: the lines and the very picture SDL_ttf's wrapped rendering makes, without its
// time growing with the square of the text's length.
#include "Platform/Render/FontLibrary.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/TextCache.h"
#include "Platform/Render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace Platform {
namespace {

using testing::HasSubstr;

// Holds SDL for the length of each test and compares our rendering with SDL_ttf's own, byte for
// byte.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { SdlMedia::Acquire(); }
    void TearDown() override {
        // Fonts have to be closed before SDL_ttf shuts down. Left to the fixture's destructor, the
        // library would go only after TearDown had released SDL.
        fonts.reset();
        SdlMedia::Release();
    }
    TTF_Font* Font(const char* language, int size) { return fonts->Open(fonts->FaceFor(language), size); }

    // "" when our picture of the text is SDL_ttf's, else what differs.
    static std::string CompareWithSdlTtf(TTF_Font* font, const std::string& text, int wrapWidth,
                                         TextAlignment alignment) {
        // SDL_ttf keeps the alignment as state of the font, so it is set on every call; otherwise
        // the reference picture would use that of an earlier comparison.
        TTF_SetFontWrappedAlign(font, alignment == TextAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                          : TTF_WRAPPED_ALIGN_LEFT);
        // A wrap width of 0 breaks only at line breaks in the text. The result is null when
        // SDL_ttf has nothing to draw.
        const SurfacePtr expected(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                                 static_cast<Uint32>(wrapWidth)));
        SurfacePtr actual;
        try {
            actual = RenderTextBlock(font, text, wrapWidth, alignment);
        } catch (const std::runtime_error& e) {
            // Beyond our limits only, where SDL_ttf makes a picture of hundreds of megabytes.
            const bool large = expected && (expected->h > kMaxTextHeight ||
                                            static_cast<long long>(expected->w) * expected->h > kMaxTextPixels);
            // An error is accepted only if the reference picture really is over a limit and the
            // message says so. Any other error is returned as the difference, also when SDL_ttf
            // drew nothing.
            return large && std::string(e.what()).find("too long") != std::string::npos ? "" : e.what();
        }
        // Past this line both pictures exist. Two nulls count as equal: both sides agree that
        // there is nothing to draw.
        if (!expected || !actual) return expected == actual ? "" : expected ? "nothing drawn" : "drew a picture";
        // Sizes and format are checked before any pixels, since the loop below reads rows by the
        // reference's width and height and would overrun a smaller picture.
        if (expected->w != actual->w || expected->h != actual->h) {
            return "a " + std::to_string(actual->w) + "x" + std::to_string(actual->h) + " picture, not " +
                   std::to_string(expected->w) + "x" + std::to_string(expected->h);
        }
        if (expected->format->format != actual->format->format) return "another pixel format";
        for (std::ptrdiff_t y = 0; y < expected->h; ++y) {
            // Compared row by row and only over the visible width, at 4 bytes a pixel: the pitches
            // may differ, and the padding after a row has no defined content.
            if (std::memcmp(static_cast<const char*>(expected->pixels) + y * expected->pitch,
                            static_cast<const char*>(actual->pixels) + y * actual->pitch,
                            static_cast<std::size_t>(expected->w) * 4) != 0) {
                return "pixels differ in row " + std::to_string(y);
            }
        }
        return "";
    }

    std::unique_ptr<FontLibrary> fonts = std::make_unique<FontLibrary>();
};

constexpr TextAlignment kAlignments[] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};

TEST_F(TextLayoutTest, DrawsTheTextsOfEachLanguageAsSdlTtfDoes) {
    // Besides ordinary wrapping these cover each kind of line break alone, doubled and at either
    // end, scripts without spaces, letters a font may join (ffi, fl), a byte order mark alone and
    // bytes that are not valid UTF-8.
    const char* texts[] = {"one two three four five six",
                           "Hello",
                           "a  b   c",
                           "trailing space ",
                           " leading",
                           "tab\there",
                           "line\nbreak",
                           "win\r\nbreak",
                           "cr\ronly",
                           "two\n\nbreaks",
                           "end\n",
                           "\nstart",
                           "verylongwordthatdoesnotfitanywhere ok",
                           "こんにちは、世界。今日はいい天気ですね。",
                           "繁體中文的句子，沒有空格也能換行。",
                           "mixed 日本語 and English words",
                           " ",
                           "\n",
                           "\n\n",
                           "ffi fl office flower",
                           "\xEF\xBB\xBF",
                           "bad \xC3( utf-8 \xFF bytes"};
    for (const char* language : {"English", "Japanese", "ChineseTraditional"}) {
        for (const int size : {12, 20}) {
            TTF_Font* font = Font(language, size);
            // 0 means no wrapping, and 1 is narrower than any visible letter, so words must be cut
            // between characters.
            for (const int width : {0, 1, 37, 90, 300}) {
                for (const TextAlignment alignment : kAlignments) {
                    for (const char* text : texts) {
                        EXPECT_EQ(CompareWithSdlTtf(font, text, width, alignment), "")
                            << language << " " << size << " px, " << width << " px wide, alignment "
                            << static_cast<int>(alignment) << ": \"" << text << "\"";
                    }
                }
            }
        }
    }
}

TEST_F(TextLayoutTest, DrawsRandomTextsAsSdlTtfDoes) {
    // Delimiters and line breaks make up much of the list, and the single space is there twice, so
    // that random texts offer many places to break.
    const std::vector<std::string> pieces{
        "a",      "the", "rhythm", "lanes", "judgement",  "Perfect!", "ffi",
        " ",      " ",   "  ",     "\t",    "\n",         "\r\n",     "\n\n",
        "日本語", "、",  "。",     "繁體",  "こんにちは", ",",        "supercalifragilistic"};
    // The seed is fixed, and the standard defines the generator's output. With plain remainders
    // instead of library distributions, each run tests the same texts and a failure can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 150; ++round) {
        const char* language = round % 3 == 0 ? "English" : round % 3 == 1 ? "Japanese" : "ChineseTraditional";
        // Sizes run from 10 to 22. As 3 and 13 share no factor, each language meets each size
        // within 39 rounds.
        TTF_Font* font = Font(language, 10 + round % 13);
        std::string text;
        // Now and then a long one, so that lines are measured from windows of many sizes.
        const auto count = random() % (round % 10 == 0 ? 600 : 60);
        for (std::size_t i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        // 0 to 399, so a round now and then is unwrapped or too narrow for a single word.
        const int width = static_cast<int>(random() % 400);
        const TextAlignment alignment = kAlignments[random() % 3];
        EXPECT_EQ(CompareWithSdlTtf(font, text, width, alignment), "")
            << language << ", " << width << " px wide, alignment " << static_cast<int>(alignment) << ": \"" << text
            << "\"";
    }
}

TEST_F(TextLayoutTest, BreaksAfterTheLastDelimiterThatFitsAndAtLineBreaks) {
    TTF_Font* font = Font("English", 20);
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(font, "one two ", &width, &height);  // the space must fit too
    // A TextLine holds byte offsets into the text, end exclusive; they are turned into strings
    // here so that a failure shows the lines themselves.
    auto lines = [&](std::string_view text, int wrapWidth) {
        std::vector<std::string> found;
        for (const TextLine& line : BreakLines(font, text, wrapWidth)) {
            found.emplace_back(text.substr(line.begin, line.end - line.begin));
        }
        return found;
    };
    using Lines = std::vector<std::string>;
    // The delimiter stays at the end of the line it closes, so its width counts. One pixel more
    // than "one two " is enough for that line but not for "three".
    EXPECT_EQ(lines("one two three", width + 1), (Lines{"one two ", "three"}));
    EXPECT_EQ(lines("one two three", 0), (Lines{"one two three"}));
    // The line breaks belong to no line, and one at the very end does not open another, empty
    // line.
    EXPECT_EQ(lines("one\ntwo\n", 0), (Lines{"one", "two"}));
    // Each line takes at least one character even when none fits, or breaking would never reach
    // the end.
    EXPECT_EQ(lines("abcdef", 1), (Lines{"a", "b", "c", "d", "e", "f"})) << "a word that never fits is cut anywhere";
    // The length is given because a view made from the literal alone would already stop at the
    // NUL.
    EXPECT_EQ(lines(std::string_view("ab\0cd", 5), 0), (Lines{"ab"})) << "the text ends at a NUL";
    EXPECT_EQ(lines("", 100), Lines{});
}

TEST_F(TextLayoutTest, AnOverlongTextIsAnErrorNotAPictureOfHundredsOfMegabytes) {
    const auto device = RenderDevice::CreateHeadless({8, 8});
    FontLibrary library;
    // Uses the renderer and the fonts, so it is declared last and destroyed first.
    TextCache texts(device->Renderer(), library);
    std::string licence;
    while (licence.size() < 400000) licence += "Permission is hereby granted to play this game. ";
    // Drawn at size 24 and wrapped at 600 pixels, over 400,000 characters make thousands of lines,
    // far too tall a picture.
    const TextKey key{licence, library.FaceFor("English"), 24, 600, TextAlignment::Left};
    try {
        texts.Get(key);
        FAIL() << "drew it";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("too long to draw"));
    }
    // Nothing to draw is a null texture and not an error. The same cache is asked again, so this
    // also shows that it still works after the exception.
    EXPECT_EQ(texts.Get(TextKey{"\xEF\xBB\xBF", key.face, 24, 600, TextAlignment::Left}), nullptr)
        << "a byte order mark alone has nothing to draw";
}

}  // namespace
}  // namespace Platform
