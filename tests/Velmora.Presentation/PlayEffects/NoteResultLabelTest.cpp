#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Render/Image.h"
#include "Velmora.Presentation/Play/Effects/NoteResultPresenter.h"
#include "Velmora.Presentation/Play/Effects/NoteResultView.h"
#include "Velmora.Presentation/Play/Effects/NoteResultViewController.h"

namespace Velmora::Presentation::Testing {
namespace {

struct LabelScene : EffectsScene {
    LabelScene() {
        view = Add("Play/Effects/NoteResultView").GetComponent<NoteResultView>();
        controller = std::make_unique<NoteResultViewController>(*view, presenter);
        controller->ViewDidLoad();
        host.Step(2);
    }
    NoteResultView* view = nullptr;
    std::shared_ptr<NoteResultPresenter> presenter = std::make_shared<NoteResultPresenter>();
    std::unique_ptr<NoteResultViewController> controller;
};

// Each judgement the use case reports shows its own picture from the start of "Show"; a value
// that is no judgement clears the picture and shows nothing.
TEST(NoteResultLabel, EachJudgementShowsItsPicture) {
    struct Row {
        NoteResult result;
        const char* picture;
    };
    const Row rows[] = {{NoteResult::Perfect, "Play/Effects/JudgePerfect"},
                        {NoteResult::Great, "Play/Effects/JudgeGreat"},
                        {NoteResult::Good, "Play/Effects/JudgeGood"},
                        {NoteResult::Bad, "Play/Effects/JudgeBad"},
                        {NoteResult::Miss, "Play/Effects/JudgeMiss"},
                        {NoteResult::None, ""},
                        {static_cast<NoteResult>(9), ""}};
    LabelScene scene;
    for (const Row& row : rows) {
        scene.presenter->DisplayNoteResult(row.result);
        scene.host.Step(1);
        EXPECT_EQ(scene.view->image->Sprite(), row.picture) << static_cast<int>(row.result);
        EXPECT_EQ(scene.view->image->Enabled(), *row.picture != '\0');
        EXPECT_EQ(scene.view->textAnimator->CurrentStateName(), "Shown");
    }
    // Every picture ships.
    for (const Row& row : rows) {
        if (*row.picture != '\0') {
            EXPECT_TRUE(scene.loader.Folder().Exists(std::string(row.picture) + ".svg")) << row.picture;
        }
    }
}

// A new judgement while the label is still showing starts it again with the new picture; left
// alone it fades out and waits hidden.
TEST(NoteResultLabel, ANewJudgementRestartsTheLabel) {
    LabelScene scene;
    scene.presenter->DisplayNoteResult(NoteResult::Perfect);
    scene.host.Step(20);
    const float halfway = scene.view->textAnimator->NormalizedTime();
    EXPECT_GT(halfway, 0.3f);
    scene.presenter->DisplayNoteResult(NoteResult::Great);
    scene.host.Step(1);
    EXPECT_EQ(scene.view->image->Sprite(), "Play/Effects/JudgeGreat");
    EXPECT_LT(scene.view->textAnimator->NormalizedTime(), 0.1f);
    scene.host.Step(60);
    EXPECT_EQ(scene.view->textAnimator->CurrentStateName(), "Hidden");
    EXPECT_EQ(scene.view->image->color.a, 0.0f);
}

// The label's subscription is the view's: a view gone first leaves nothing to call.
TEST(NoteResultLabel, TheLabelStopsListeningWithItsView) {
    LabelScene scene;
    scene.view->Owner().Destroy();
    scene.host.Step(1);
    scene.presenter->DisplayNoteResult(NoteResult::Perfect);  // must not reach the destroyed view
    SUCCEED();
}

}  // namespace
}  // namespace Velmora::Presentation::Testing
