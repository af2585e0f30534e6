/*
 * Lists the highway's two tuning curves in the field table, each under its own member name.
 */
#include "Velmora.Presentation/Play/Highway/ScoreViewSettings.h"

namespace Velmora::Presentation {

void ScoreViewSettings::DescribeFields(Platform::FieldTable<ScoreViewSettings>& t) {
    t.Field("TimeCurve", &ScoreViewSettings::TimeCurve);
    t.Field("PositionCurve", &ScoreViewSettings::PositionCurve);
}

}  // namespace Velmora::Presentation
