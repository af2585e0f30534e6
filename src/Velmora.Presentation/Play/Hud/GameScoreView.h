#pragma once

#include "UIKit/UIView.h"

namespace Platform {
class Text;
}

namespace Velmora::Presentation {

class HudDigits;

// The score counter: it counts up to each new total in about 30 frames, never slower than
// one point a frame, and writes its text only when the shown number changes.
class GameScoreView : public Platform::Reflected<GameScoreView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "GameScoreView";
    static void DescribeFields(Platform::FieldTable<GameScoreView>& table);

    void ShowImmediately(int total);
    void CountTo(int total);
    // One frame of counting.
    void Step();
    int ShownScore() const { return static_cast<int>(score); }

    HudDigits* scoreText = nullptr;
    // Floating increments are not shown; kept so templates may carry one.
    Platform::GameObject* elementTemplate = nullptr;

    float virtualScore = 0.0f;
    float score = 0.0f;
    int lastScore = -1;
    float step = 0.0f;

protected:
    void Update() override { Step(); }

private:
    void Write();
};

}  // namespace Velmora::Presentation
