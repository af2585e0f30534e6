/*
 * Ties the field names used in templates to the pointers of the two unlock views. The strings are
 * the contract with the templates, so renaming one means changing the templates too. A pointer
 * that is not filled stays null, and the view controllers skip it when they fill the view.
 */
#include "Velmora.Presentation/PlayResult/PlayResultNoticeViews.h"

#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"

namespace Velmora::Presentation {

void PlayResultCharacterUnlockView::DescribeFields(Platform::FieldTable<PlayResultCharacterUnlockView>& t) {
    t.Field("characterNameText", &PlayResultCharacterUnlockView::characterNameText);
    t.Field("characterGraphic", &PlayResultCharacterUnlockView::characterGraphic);
    t.Field("expText", &PlayResultCharacterUnlockView::expText);
    t.Field("potentialRankIcon", &PlayResultCharacterUnlockView::potentialRankIcon);
    t.Field("hpRecoveryLabel", &PlayResultCharacterUnlockView::hpRecoveryLabel);
}

void PlayResultStageUnlockView::DescribeFields(Platform::FieldTable<PlayResultStageUnlockView>& t) {
    t.Field("stageNameText", &PlayResultStageUnlockView::stageNameText);
    t.Field("stageNumberText", &PlayResultStageUnlockView::stageNumberText);
    t.Field("artwork", &PlayResultStageUnlockView::artwork);
    t.Field("expText", &PlayResultStageUnlockView::expText);
}

}  // namespace Velmora::Presentation
