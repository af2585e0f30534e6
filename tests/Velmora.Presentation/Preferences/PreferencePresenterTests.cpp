/*
 * Checks the preferences presenter without a screen: its handlers are called directly, and the
 * results are read from the recording fakes and from the view model it hands out. A real
 * PreferenceUseCase sits between the presenter and the settings in memory, so the two are tested
 * together. A changed value has to reach both the settings and the view model, kept within its
 * range. The language change is split in two, since nothing may be stored until the question is
 * answered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PreferenceFakes.h"
#include "Velmora.Domain/UseCases/Preference/PreferenceUseCase.h"
#include "Velmora.Presentation/Preferences/PreferencePresenter.h"

namespace Velmora::Presentation {
namespace {

using namespace Testing;

class PreferencePresenterTest : public ::testing::Test {
protected:
    // One object implements both navigation interfaces, so it is passed twice and the home's and
    // the application's calls land in a single list in order.
    PreferencePresenterTest()
        : preferences(std::make_shared<RecordingPreferences>()),
          wireFrames(std::make_shared<RecordingWireFrames>()),
          sound(std::make_shared<RecordingSound>()),
          presenter(std::make_shared<PreferenceUseCase>(preferences), wireFrames, wireFrames, sound,
                    [this](std::string_view url) {
                        // Copied, because a string_view need not outlive the call.
                        opened = std::string(url);
                        return true;
                    }) {}

    // Members are constructed in declaration order, so these three must stay above presenter,
    // whose initialiser uses them.
    std::shared_ptr<RecordingPreferences> preferences;
    std::shared_ptr<RecordingWireFrames> wireFrames;
    std::shared_ptr<RecordingSound> sound;
    PreferencePresenter presenter;
    // Constructed after presenter, so the URL callback that writes here must not run during the
    // presenter's construction.
    std::string opened;
};

// Both expected values are listed in each row, so a speed step that disturbed the offset, or the
// reverse, fails.
struct StepCase {
    const char* name;
    float speed;
    float offset;
    void (PreferencePresenter::*step)();
    float storedSpeed;
    float storedOffset;
};

class PreferenceStepTest : public PreferencePresenterTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PreferenceStepTest, EachStepIsStoredWithinItsRangeAndShown) {
    const StepCase& c = GetParam();
    // Set on the fields and not through the setters, so the single write counted below is the
    // step's own.
    preferences->speed = c.speed;
    preferences->offset = c.offset;
    auto model = presenter.GetOptionViewModel();
    (presenter.*c.step)();
    EXPECT_EQ(preferences->speed, c.storedSpeed);
    EXPECT_EQ(preferences->offset, c.storedOffset);
    EXPECT_EQ(model->NotesSpeed().Value(), c.storedSpeed);
    EXPECT_EQ(model->TapTiming().Value(), c.storedOffset);
    // Holds at the ends of a range too: timing plus at 30.0 leaves 30.0, yet it is still stored
    // once.
    ASSERT_EQ(preferences->writes.size(), 1u);  // stored once, at once
}

// The rows pin speed to 1.0 to 11.0 and timing to -30 to 30 in half steps. A step past an end
// lands on the end: 10.95 plus one would be 11.95 and is stored as 11.0.
INSTANTIATE_TEST_SUITE_P(
    Steps, PreferenceStepTest,
    ::testing::Values(
        StepCase{"SpeedUpATenth", 5.0f, 0, &PreferencePresenter::OnTapNotesSpeedForward, 5.1f, 0},
        StepCase{"SpeedUpOne", 5.0f, 0, &PreferencePresenter::OnTapNotesSpeedFastForward, 6.0f, 0},
        StepCase{"SpeedDownOne", 5.0f, 0, &PreferencePresenter::OnTapNotesSpeedFastWind, 4.0f, 0},
        StepCase{"SpeedUpOneAtTheTop", 10.95f, 0, &PreferencePresenter::OnTapNotesSpeedFastForward, 11.0f, 0},
        StepCase{"SpeedDownATenthAtTheBottom", 1.05f, 0, &PreferencePresenter::OnTapNotesSpeedWind, 1.0f, 0},
        StepCase{"SpeedDownOneAtTheBottom", 1.5f, 0, &PreferencePresenter::OnTapNotesSpeedFastWind, 1.0f, 0},
        StepCase{"TimingPlusAtTheTop", 5.0f, 30.0f, &PreferencePresenter::OnTapTimingPlus, 5.0f, 30.0f},
        StepCase{"TimingMinusAtTheBottom", 5.0f, -30.0f, &PreferencePresenter::OnTapTimingMinus, 5.0f, -30.0f},
        StepCase{"TimingMinusFromZero", 5.0f, 0.0f, &PreferencePresenter::OnTapTimingMinus, 5.0f, -0.5f},
        StepCase{"TimingPlus", 5.0f, 2.5f, &PreferencePresenter::OnTapTimingPlus, 5.0f, 3.0f}),
    [](const auto& row) { return std::string(row.param.name); });

// Repeated float additions of 0.1 can drift in their last bits. The exact comparisons demand that
// seven steps up give the very float 5.7f and seven down give 5.0f again.
TEST_F(PreferencePresenterTest, ATenthAddedUpStaysOnTheTenthItShows) {
    auto model = presenter.GetOptionViewModel();
    for (int i = 0; i < 7; ++i) presenter.OnTapNotesSpeedForward();
    EXPECT_EQ(preferences->speed, 5.7f);
    for (int i = 0; i < 7; ++i) presenter.OnTapNotesSpeedWind();
    EXPECT_EQ(preferences->speed, 5.0f);
}

TEST_F(PreferencePresenterTest, SwitchesAndVolumeAreStoredThenShown) {
    auto model = presenter.GetOptionViewModel();
    presenter.OnCutInToggled(false);
    presenter.OnSEVolumeChanged(0.55f);
    presenter.OnTapTimingCalibrated(42.0f);  // a wild calibration is kept in range too
    EXPECT_FALSE(preferences->cutIn);
    EXPECT_FALSE(model->CutInEnabled().Value());
    EXPECT_FLOAT_EQ(preferences->volume, 0.55f);
    EXPECT_FLOAT_EQ(model->SEVolume().Value(), 0.55f);
    EXPECT_EQ(preferences->offset, 30.0f);
    // The whole list is compared, so a handler that stored twice or under another key would fail.
    EXPECT_EQ(preferences->writes, (std::vector<std::string>{"CutIn", "TapSEVolume", "TapOffset"}));
}

TEST_F(PreferencePresenterTest, TheLanguageChangesOnlyAfterOKAndThenTheGameRestarts) {
    presenter.GetOptionViewModel();
    presenter.OnLanuageChange(Language::Japanese);
    EXPECT_EQ(wireFrames->calls, (std::vector<std::string>{"ShowLanguageChangeAlert"}));
    EXPECT_TRUE(preferences->writes.empty());  // Cancel is this: the answer never comes

    wireFrames->AnswerOK();
    EXPECT_EQ(preferences->language, Language::Japanese);
    EXPECT_EQ(sound->played, (std::vector<std::string>{"StopPreview"}));
    // The question and the restart share one list, so the last entry also shows that no navigation
    // followed the restart.
    EXPECT_EQ(wireFrames->calls.back(), "Restart");
}

TEST_F(PreferencePresenterTest, SideScreensGoThroughTheirWireFrames) {
    struct Row {
        void (PreferencePresenter::*action)();
        const char* call;
    };
    const Row rows[] = {
        {&PreferencePresenter::OnTermOfUse, "ShowTermsOfUse"}, {&PreferencePresenter::OnReleaseNote, "ShowReleaseNote"},
        {&PreferencePresenter::OnHowToPlay, "ShowTutorial"},   {&PreferencePresenter::OnLicense, "ShowLicense"},
        {&PreferencePresenter::OnNotice, "ShowAttention"},     {&PreferencePresenter::OnBack, "Back"}};
    // The calls pile up over the loop, so only the last one is compared.
    for (const Row& row : rows) {
        (presenter.*row.action)();
        EXPECT_EQ(wireFrames->calls.back(), row.call);
    }
    presenter.OnPrivacyPolicy();
    EXPECT_EQ(opened, "privacy_policy_url");  // no table installed: the key stands for its text
}

}  // namespace
}  // namespace Velmora::Presentation
