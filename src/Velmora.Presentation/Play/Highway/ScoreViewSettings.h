#pragma once

#include "Platform/Animation/AnimationCurve.h"
#include "Platform/Templates/SettingsAsset.h"

namespace Velmora::Presentation {

// The highway's tuning ("Play/ScoreViewSettings", written by tools/velmora-curves):
// TimeCurve maps the note speed level to the seconds a note takes from its lane's start point
// to its judgement point; PositionCurve maps a note's progress (0 when it comes into view, 1 at
// its exact time, beyond 1 after it) to the fraction of that way it has come.
class ScoreViewSettings : public Platform::Reflected<ScoreViewSettings, Platform::SettingsAsset> {
public:
    static constexpr std::string_view TypeName = "ScoreViewSettings";
    static void DescribeFields(Platform::FieldTable<ScoreViewSettings>& table);

    Platform::AnimationCurve TimeCurve;
    Platform::AnimationCurve PositionCurve;
};

}  // namespace Velmora::Presentation
