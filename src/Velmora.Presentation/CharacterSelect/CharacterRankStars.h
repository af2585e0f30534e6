#pragma once

#include <vector>

#include "Platform/Render/Color.h"
#include "Platform/Scene/Component.h"
#include "Velmora.Domain/Entities/ScoreRank.h"

namespace Platform {
class Image;
}

namespace Velmora::Presentation {

// The expected rank as a row of stars: one lit per rank above F, so SS lights all five.
class CharacterRankStars : public Platform::Reflected<CharacterRankStars, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "CharacterRankStars";
    static void DescribeFields(Platform::FieldTable<CharacterRankStars>& table);

    void SetRank(ScoreRank rank);
    int LitCount() const { return lit_; }

    std::vector<Platform::Image*> stars;
    Platform::Color litColor{1.0f, 0.82f, 0.4f, 1.0f};
    Platform::Color unlitColor{0.24f, 0.27f, 0.48f, 1.0f};

private:
    int lit_ = 0;
};

}  // namespace Velmora::Presentation
