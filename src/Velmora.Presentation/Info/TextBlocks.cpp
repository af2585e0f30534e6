/*
 * Helpers the text screens share: cutting a long text into blocks, trimming its ends, and making a
 * visible copy of a hidden template.
 */
#include "Velmora.Presentation/Info/TextBlocks.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

namespace Velmora::Presentation {

// With two lines per block, "a\nb\nc" gives "a\nb" and "c\n", while "a\nb" gives "a\nb" and an
// empty block. An empty text counts as one line.
std::vector<std::string> SplitIntoTextBlocks(std::string_view text, int linesPerBlock) {
    std::vector<std::string> blocks;
    std::string block;
    int lineInBlock = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        block.append(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (++lineInBlock == linesPerBlock) {
            blocks.push_back(std::move(block));
            // A moved-from string has no promised content, so it is cleared before it is filled
            // again.
            block.clear();
            lineInBlock = 0;
        } else {
            block.push_back('\n');
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    blocks.push_back(std::move(block));
    return blocks;
}

std::string_view TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    // Without this a blank text would pass npos to substr, which throws.
    if (first == std::string_view::npos) return {};
    // The result points into the caller's characters and must not outlive them.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

Platform::GameObject& CopyTemplate(const Platform::GameObject& templete, Platform::RectTransform& parent) {
    Platform::GameObject& copy = parent.Owner().AddChild(templete.Clone());
    copy.SetActive(true);
    return copy;
}

}  // namespace Velmora::Presentation
