#pragma once

#include <string>
#include <vector>

namespace Velmora {

struct ReleaseNote {
    // The resource's file name without extension; notes are ordered by it.
    std::string name;
    std::string text;
};

// The release notes that ship with the game, in the current language.
class IReleaseNoteRepository {
public:
    virtual ~IReleaseNoteRepository() = default;
    // The name that sorts last (compared as text, not as a version); "" when there is none.
    virtual std::string GetLatestTitle() = 0;
    virtual std::vector<ReleaseNote> GetAll() = 0;
};

}  // namespace Velmora
