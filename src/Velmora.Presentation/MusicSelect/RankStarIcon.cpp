/*
 * Lights the first icons of a row up to a value by giving each image one of two sprites.
 */
#include "Velmora.Presentation/MusicSelect/RankStarIcon.h"

#include "Platform/Render/Image.h"

namespace Velmora::Presentation {

void RankStarIcon::DescribeFields(Platform::FieldTable<RankStarIcon>& table) {
    table.Field("icons", &RankStarIcon::icons)
        .Field("activeSprite", &RankStarIcon::activeSprite)
        .Field("inactiveSprite", &RankStarIcon::inactiveSprite);
}

void RankStarIcon::SetValue(int value) {
    value_ = value;
    // With five icons, 3 lights indexes 0 to 2; zero or less lights none. An empty slot is skipped
    // but still takes up its index.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (icons[i] != nullptr) icons[i]->SetSprite(static_cast<int>(i) < value ? activeSprite : inactiveSprite);
    }
}

}  // namespace Velmora::Presentation
