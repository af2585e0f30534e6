#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Scene/Component.h"

namespace Velmora::Presentation {

// The named UI pictures the game ships: a template whose object carries this component, like
// the view repository, so it comes through the same asset source. `sprites` are resource
// paths; a sprite's name is the last part of its path.
class UISpriteRepository : public Platform::Reflected<UISpriteRepository, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "UISpriteRepository";
    static constexpr std::string_view DefaultResourcePath = "UI/UISpriteRepository";
    static void DescribeFields(Platform::FieldTable<UISpriteRepository>& table) {
        table.Field("sprites", &UISpriteRepository::sprites);
    }

    std::vector<std::string> sprites;
};

}  // namespace Velmora::Presentation
