#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "UIKit/UIView.h"

namespace Platform {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace UIKit {
class UIAnimatorObserver;
}  // namespace UIKit

namespace Velmora::Presentation {

class AnimatableNumberText;

// The result screen ("PlayResultView"): the stage, the character and their comment, the score
// and the judgement counts, the rank icons C to SS, the big rank letter, the stars and the
// character's experience, the badges, and the retry and home buttons. Its state machine
// (`mainAnimator`) plays "Start", "Skip", "FullCombo", "NewRecord", "Button_Appear" and
// "RankUp", and on its layer "UnitExpEffect" the "User_Rank" and "Character_Exp" effects that
// end in a state tagged "Complete". In a portrait window the two panels stack.
class PlayResultView : public Platform::Reflected<PlayResultView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "PlayResultView";
    static constexpr std::string_view UnitExpEffectLayer = "UnitExpEffect";
    static void DescribeFields(Platform::FieldTable<PlayResultView>& table);

    // The stars' and the character experience's watchers.
    enum Watcher { UserExpWatcher = 0, CharaExpWatcher = 1 };

    // Runs `action` once, the next time the layer "UnitExpEffect" enters a state tagged
    // "Complete"; replaces what the watcher waited for.
    void WatchUnitExpComplete(Watcher watcher, std::function<void()> action);
    void ClearWatchers();

    // Lights a rank icon once its state machine runs and the screen's is between transitions:
    // "Appearing", or "Skip" when `instant`, with its "New" mark as given.
    void TriggerRankIconAnimator(UIKit::UIAnimatorObserver* icon, bool isNew, bool instant);
    bool HasPendingRankIcons() const { return !pendingIcons_.empty(); }

    // Called every frame while the view lives, after the watchers.
    void SetFrameHandler(std::function<void()> handler) { frameHandler_ = std::move(handler); }

    void SetRankLetter(int rank);

    Platform::Text* musicTitleText = nullptr;
    Platform::Image* albumArt = nullptr;
    Platform::Image* characterGraphic = nullptr;
    Platform::Image* characterGraphicBack = nullptr;
    Platform::Text* messageText = nullptr;
    Platform::Animator* mainAnimator = nullptr;
    AnimatableNumberText* scoreValueText = nullptr;
    AnimatableNumberText* perfectValueText = nullptr;
    AnimatableNumberText* greatValueText = nullptr;
    AnimatableNumberText* goodValueText = nullptr;
    AnimatableNumberText* badValueText = nullptr;
    AnimatableNumberText* missValueText = nullptr;
    AnimatableNumberText* maxComboValueText = nullptr;
    Platform::Text* userExp = nullptr;
    Platform::Text* charaExp = nullptr;
    UIKit::UIAnimatorObserver* rank1Icon = nullptr;
    UIKit::UIAnimatorObserver* rank2Icon = nullptr;
    UIKit::UIAnimatorObserver* rank3Icon = nullptr;
    UIKit::UIAnimatorObserver* rank4Icon = nullptr;
    UIKit::UIAnimatorObserver* rank5Icon = nullptr;
    Platform::GameObject* musicNormalDifficulty = nullptr;
    Platform::GameObject* musicWizardDifficulty = nullptr;
    Platform::GameObject* musicUltimateDifficulty = nullptr;
    Platform::GameObject* nextIconObject = nullptr;
    Platform::GameObject* newRecordObject = nullptr;
    Platform::GameObject* fullComboObject = nullptr;
    Platform::GameObject* allFantasticObject = nullptr;
    Platform::GameObject* buttonsObject = nullptr;
    Platform::Text* rankLetterText = nullptr;
    Platform::RectTransform* leftPanel = nullptr;
    Platform::RectTransform* rightPanel = nullptr;

protected:
    void Update() override;

private:
    struct CompletionWatcher {
        std::function<void()> pending;
        std::string lastState;
    };
    struct PendingIcon {
        UIKit::UIAnimatorObserver* icon;
        bool isNew;
        bool instant;
    };

    void RunWatchers();
    void RunPendingIcons();
    void Layout();
    int UnitExpLayer() const;

    std::array<CompletionWatcher, 2> watchers_;
    std::vector<PendingIcon> pendingIcons_;
    std::function<void()> frameHandler_;
    int laidOut_ = -1;
};

}  // namespace Velmora::Presentation
