/*
 * Colours a row of stars from a rank's numeric value, so the order of the ScoreRank values decides
 * how many light up.
 */
#include "Velmora.Presentation/CharacterSelect/CharacterRankStars.h"

#include "Platform/Render/ColorField.h"
#include "Platform/Render/Image.h"

namespace Velmora::Presentation {

void CharacterRankStars::DescribeFields(Platform::FieldTable<CharacterRankStars>& table) {
    table.Field("stars", &CharacterRankStars::stars)
        .Field("litColor", &CharacterRankStars::litColor)
        .Field("unlitColor", &CharacterRankStars::unlitColor);
}

void CharacterRankStars::SetRank(ScoreRank rank) {
    lit_ = static_cast<int>(rank);
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        // Stars below index lit_ light up: a value of 3 lights 0, 1 and 2. An unset star is
        // skipped but keeps its place.
        if (stars[static_cast<std::size_t>(i)] != nullptr) {
            stars[static_cast<std::size_t>(i)]->SetColor(i < lit_ ? litColor : unlitColor);
        }
    }
}

}  // namespace Velmora::Presentation
