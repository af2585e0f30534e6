#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Platform/Animation/ClipPlayer.h"
#include "Platform/Core/Engine.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/SceneManager.h"
#include "Velmora.AppMain/PlayPreviewHost.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Domain/Rules/StarFomula.h"
#include "Velmora.Domain/UseCases/MusicScore/PlayOutputs.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySession.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"
#include "Velmora.Presentation/Play/Hud/ComboView.h"
#include "Velmora.Presentation/Play/Hud/CutinPresenter.h"
#include "Velmora.Presentation/Play/Hud/CutinView.h"
#include "Velmora.Presentation/Play/Hud/FeverChanceView.h"
#include "Velmora.Presentation/Play/Hud/GameScoreRankPresenter.h"
#include "Velmora.Presentation/Play/Hud/GameScoreRankView.h"
#include "Velmora.Presentation/Play/Hud/GameScoreView.h"
#include "Velmora.Presentation/Play/Hud/HitPointView.h"
#include "Velmora.Presentation/Play/Hud/HudDigits.h"
#include "Velmora.Presentation/Play/Hud/PlayHud.h"
#include "Velmora.Presentation/Play/Hud/PlayPresenter.h"
#include "Velmora.Presentation/Play/Hud/PresentationUtility.h"
#include "support/FakePreferenceRepository.h"

namespace Velmora::AppMain {
namespace {

using namespace Platform;
namespace P = Velmora::Presentation;

template <class T>
T* Find(Scene& scene) {
    for (GameObject* root : scene.RootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(false)) return found;
    }
    return nullptr;
}

// The autoplayed preview with the HUD's parts found in its scene.
struct HudPreview {
    explicit HudPreview(PixelSize size) : preview(size) {
        scope = host().GetEngine().Scenes().ScopeOf(host().GetScene());
        session = scope->Resolve<IPlaySessionRepository>()->Current();
    }
    HeadlessHost& host() { return preview.host; }
    Scene& scene() { return host().GetScene(); }
    // The pulled values refreshed now: the HUD's presenters tick before the autoplay's frame.
    void Refresh() {
        scope->Resolve<P::PlayPresenter>()->Tick();
        scope->Resolve<P::GameScoreRankPresenter>()->Tick();
    }
    int LitStars() {
        auto* rank = Find<P::GameScoreRankView>(scene());
        int lit = 0;
        for (GameObject* mark : {rank->Star2RankImageTransform, rank->Star3RankImageTransform,
                                 rank->Star4RankImageTransform, rank->Star5RankImageTransform}) {
            if (mark->Find("Lit")->ActiveSelf()) ++lit;
        }
        return lit;
    }

    Testing::PlayPreviewHost preview;
    Container* scope = nullptr;
    std::shared_ptr<IPlaySession> session;
};

// A whole autoplayed stage: every tenth frame the combo, life, score, rank stars and fever
// gauge show what the play session counts.
TEST(PlayHud, FollowsThePlaySessionThroughAWholeAutoplay) {
    HudPreview hud({320, 180});
    const IPlaySession& session = *hud.session;
    auto* combo = Find<P::ComboView>(hud.scene());
    auto* life = Find<P::HitPointView>(hud.scene());
    auto* score = Find<P::GameScoreView>(hud.scene());
    ASSERT_TRUE(combo && life && score);
    // The four star marks at B, A, S and SS over 110% of SS: the SS mark at 10/11 of the width.
    auto* rank = Find<P::GameScoreRankView>(hud.scene());
    const RatingBaseScore& base = session.RatingBaseScore();
    const float width = rank->referenceTransform->GetRectTransform()->Size().x;
    const float top = static_cast<float>(base.SSRankScore) * 1.1f;
    EXPECT_NEAR(rank->Star5RankImageTransform->GetRectTransform()->AnchoredPosition().x, width * 10.0f / 11.0f, 0.01f);
    EXPECT_NEAR(rank->Star2RankImageTransform->GetRectTransform()->AnchoredPosition().x,
                width * static_cast<float>(base.BRankScore) / top, 0.01f);

    bool sawChance = false;
    bool sawBanner = false;
    int maxCombo = 0;
    // The chart's last note is at 95.5 s; the preview starts at 8.8 s.
    for (int frame = 0; frame < 5300; frame += 10) {
        hud.host().Step(10);
        hud.Refresh();
        SCOPED_TRACE("frame " + std::to_string(frame + 10));
        const int c = session.ComboCount();
        maxCombo = std::max(maxCombo, c);
        EXPECT_EQ(combo->comboNumberAnimation->Owner().ActiveSelf(), c > 0);
        EXPECT_EQ(combo->comboText->ActiveSelf(), c > 0);
        if (c > 0) {
            EXPECT_EQ(combo->comboNumberText->GetText(), std::to_string(c));
        }
        EXPECT_EQ(life->hpText->GetText(), std::to_string(session.HitPoint()) + "/100");
        EXPECT_FLOAT_EQ(life->hpSlider->FillAmount(), static_cast<float>(session.HitPoint()) / 100.0f);
        EXPECT_EQ(life->dangerView->ActiveSelf(), session.HitPoint() <= 20);
        EXPECT_EQ(static_cast<int>(score->virtualScore), session.Score());
        EXPECT_EQ(hud.LitStars(),
                  static_cast<int>(StarFomula::StarCount(session.Score(), session.RatingBaseScore())) - 1);
        if (session.IsFeverChance()) {
            auto* chance = Find<P::FeverChanceView>(hud.scene());
            ASSERT_NE(chance, nullptr);
            sawChance = true;
            const float rate =
                static_cast<float>(session.FeverCombo()) / static_cast<float>(session.FeverRequiredCombo());
            EXPECT_FLOAT_EQ(chance->feverSlider->FillAmount(), std::clamp(rate, 0.0f, 1.0f));
            EXPECT_EQ(chance->allReadyLabel->ActiveSelf(), session.IsFeverTriggerd());
        }
        if (Find<P::FeverEntryView>(hud.scene()) != nullptr) {
            sawBanner = true;
            EXPECT_TRUE(session.IsFever());
        }
    }
    EXPECT_TRUE(sawChance);
    EXPECT_TRUE(sawBanner);
    EXPECT_GT(maxCombo, 100);
    // Counted up to the final score, written as the score is written.
    EXPECT_EQ(score->ShownScore(), session.Score());
    EXPECT_EQ(score->scoreText->GetText(), P::PresentationUtility::ToScoreFormat(session.Score()));
    EXPECT_GT(hud.LitStars(), 0);
}

bool Pinkish(std::uint32_t p) {
    const int r = static_cast<int>(p >> 24 & 0xFF), g = static_cast<int>(p >> 16 & 0xFF);
    return r > 130 && r > g + 50;
}
bool SkinTone(std::uint32_t p) {
    const int r = static_cast<int>(p >> 24 & 0xFF), g = static_cast<int>(p >> 16 & 0xFF),
              b = static_cast<int>(p >> 8 & 0xFF);
    return r > 200 && g > 150 && b > 110 && r >= g && g >= b;
}

// Stage 1's skill note at 16 s in lane 0 brings the character in on the left, beside the lanes,
// a frame after it is judged; at 28 s the fever starts and its banner crosses the screen.
TEST(PlayHud, ShowsTheCutInBesideTheLanesAndTheFeverBannerAtKnownPixels) {
    HudPreview hud({640, 360});
    // At 640 x 360, half the layout's 1280 x 720.
    constexpr int kFace[2] = {158, 172};   // the character's face in the left cut-in
    constexpr int kRight[2] = {482, 172};  // the same height on the right: no cut-in there
    constexpr int kBand[2] = {40, 210};    // the fever banner's band, left of the lanes
    hud.host().Step(425);
    EXPECT_FALSE(SkinTone(hud.host().PixelAt(kFace[0], kFace[1])))
        << std::hex << hud.host().PixelAt(kFace[0], kFace[1]);
    EXPECT_EQ(Find<P::CutinView>(hud.scene()), nullptr);
    hud.host().Step(25);
    auto* cutin = Find<P::CutinView>(hud.scene());
    ASSERT_NE(cutin, nullptr);
    EXPECT_TRUE(cutin->graphic->left->ActiveSelf());
    EXPECT_FALSE(cutin->graphic->right->ActiveSelf());
    EXPECT_FALSE(cutin->graphic->center->ActiveSelf());
    EXPECT_TRUE(SkinTone(hud.host().PixelAt(kFace[0], kFace[1]))) << std::hex << hud.host().PixelAt(kFace[0], kFace[1]);
    EXPECT_FALSE(SkinTone(hud.host().PixelAt(kRight[0], kRight[1])));
    // Gone after its appear and disappear.
    hud.host().Step(120);
    EXPECT_EQ(Find<P::CutinView>(hud.scene()), nullptr);

    hud.host().Step(1100 - 570);
    EXPECT_FALSE(Pinkish(hud.host().PixelAt(kBand[0], kBand[1]))) << std::hex << hud.host().PixelAt(kBand[0], kBand[1]);
    hud.host().Step(72);
    EXPECT_TRUE(hud.session->IsFever());
    EXPECT_NE(Find<P::FeverEntryView>(hud.scene()), nullptr);
    EXPECT_TRUE(Pinkish(hud.host().PixelAt(kBand[0], kBand[1]))) << std::hex << hud.host().PixelAt(kBand[0], kBand[1]);
    // The banner leaves by itself.
    hud.host().Step(150);
    EXPECT_EQ(Find<P::FeverEntryView>(hud.scene()), nullptr);
}

// The preference CutInEnabled chooses the skill presenter when the play scene is composed.
TEST(PlayHud, TheCutInPreferenceChoosesTheSkillPresenter) {
    for (bool enabled : {true, false}) {
        Container scene;
        auto preferences = std::make_shared<Velmora::Testing::FakePreferenceRepository>();
        preferences->cutIn = enabled;
        scene.BindInstance(std::shared_ptr<IPreferenceRepository>(preferences)).As<IPreferenceRepository>();
        P::InstallPlayHud(scene);
        EXPECT_EQ(scene.HasBinding<P::CutinPresenter>(), enabled);
        EXPECT_EQ(scene.HasBinding<P::ICutinViewDelegate>(), enabled);
        EXPECT_EQ(scene.HasBinding<P::NoCutInSkillPresenter>(), !enabled);
        if (!enabled) {
            EXPECT_NE(dynamic_cast<P::NoCutInSkillPresenter*>(scene.Resolve<ISkillPresenter>().get()), nullptr);
        }
    }
}

}  // namespace
}  // namespace Velmora::AppMain
