#pragma once

#include <string>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/FieldTable.h"

namespace Platform {
class Image;
}

namespace Velmora::Presentation {

// A row of stars: the first Value() of them lit. A best rank shows as its value (F none … SS five).
class RankStarIcon : public Platform::Reflected<RankStarIcon, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "RankStarIcon";
    static void DescribeFields(Platform::FieldTable<RankStarIcon>& table);

    int Value() const { return value_; }
    void SetValue(int value);

    std::vector<Platform::Image*> icons;
    std::string activeSprite;
    std::string inactiveSprite;

private:
    int value_ = 0;
};

}  // namespace Velmora::Presentation
