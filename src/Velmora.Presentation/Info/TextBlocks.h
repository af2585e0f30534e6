#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class GameObject;
class RectTransform;
}  // namespace Platform

namespace Velmora::Presentation {

// Long texts are shown as several text elements, each a picture of its own of at most
// `linesPerBlock` lines. The text is split at every line feed; each block's lines are joined
// by line feeds, a full block has none after its last line, and what remains after the last
// full block is one more block (empty when the text ends exactly on a full block), so the
// last block keeps a line feed after each of its lines.
std::vector<std::string> SplitIntoTextBlocks(std::string_view text, int linesPerBlock);

// The text without the white space at its ends.
std::string_view TrimWhiteSpace(std::string_view text);

// A copy of a (hidden) template object, shown, as the last child of `parent`.
Platform::GameObject& CopyTemplate(const Platform::GameObject& templete, Platform::RectTransform& parent);

}  // namespace Velmora::Presentation
