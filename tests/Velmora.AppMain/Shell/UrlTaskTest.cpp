/*
 * Tests opening a game through its URL scheme with a store page as the fallback, first with the
 * task alone and then through the sister-game alert. The fixture replaces the URL opener with a
 * callback that notes each address and gives a chosen answer, and the headless host steps the
 * frames in which the task's time passes. A living task blocks new requests, so the tests wait it
 * out before they expect another one to open anything.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Localization/LocalizationTable.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"
#include "Velmora.Presentation/Shell/ApplicationiWireFrame.h"
#include "Velmora.Presentation/Shell/QuillmoorLauncher.h"
#include "Velmora.Presentation/Shell/TimeoutableOpenURLTask.h"
#include "support/RecordingAnalytics.h"

namespace Velmora::Presentation {
namespace {

// A platform whose URL opener only notes what it was asked, and answers as told.
class UrlTask : public testing::Test {
protected:
    UrlTask() {
        environment.scene = [this] { return &host.GetScene(); };
        environment.scheduler = &host.GetEngine().Scheduler();
        environment.open = [this](std::string_view url) {
            opened.emplace_back(url);
            // schemeAnswers decides for the scheme alone; other addresses, such as the store page,
            // are answered with true.
            return url.starts_with("quillmoor:") ? schemeAnswers : true;
        };
        environment.applicationPause = &pause;
    }
    // Members are destroyed in reverse order, so pause and environment would go before host.
    // Clearing the scene here removes a task that is still alive while they exist.
    ~UrlTask() override { host.GetScene().Clear(); }

    void Open() { TimeoutableOpenURLTask::OpenURL(environment, "quillmoor://", "https://store"); }
    // Frames for `seconds` at 60 a second.
    void Wait(double seconds) { host.Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    Platform::HeadlessHost host{{320, 180}};
    Foundation::EventStream<bool> pause;
    UrlTaskEnvironment environment;
    std::vector<std::string> opened;
    bool schemeAnswers = false;
};

using Opened = std::vector<std::string>;

TEST_F(UrlTask, TheStorePageOpensHalfASecondLaterWhenNothingAnswersTheScheme) {
    Open();
    EXPECT_EQ(opened, Opened{"quillmoor://"});
    // 0.4 s and then 0.2 s more enclose the half second: 24 frames bring nothing new, 36 in all
    // bring the store page.
    Wait(0.4);
    EXPECT_EQ(opened, Opened{"quillmoor://"});
    Wait(0.2);
    EXPECT_EQ(opened, (Opened{"quillmoor://", "https://store"}));
    Wait(1.0);
    EXPECT_EQ(TimeoutableOpenURLTask::CurrentTask(), nullptr) << "the task lives one second";
}

TEST_F(UrlTask, NoFallbackWhenAHandlerTookTheSchemeOrTheGameWentToTheBackground) {
    schemeAnswers = true;
    Open();
    // Longer than the task's one second, so that the next Open starts a new task and is not
    // dropped.
    Wait(1.2);
    EXPECT_EQ(opened, Opened{"quillmoor://"});

    schemeAnswers = false;
    opened.clear();
    Open();
    Wait(0.2);
    // Sent at 0.2 s, before the fallback is due; the store page then stays closed although nothing
    // answered the scheme.
    pause.OnNext(true);
    Wait(1.0);
    EXPECT_EQ(opened, Opened{"quillmoor://"});
}

TEST_F(UrlTask, RequestsWhileATaskLivesAreDropped) {
    // With the scheme answered no store page is added, so the list holds just the requests that
    // were accepted.
    schemeAnswers = true;
    Open();
    Wait(0.3);
    Open();
    EXPECT_EQ(opened, Opened{"quillmoor://"});
    Wait(0.9);  // 1.2 s after the first
    Open();
    EXPECT_EQ(opened, (Opened{"quillmoor://", "quillmoor://"}));
}

// The sister-game alert: its body as the table says, the banner event, then the launch.
TEST_F(UrlTask, ConfirmingTheSisterGameAlertLogsTheBannerTapThenOpensTheScheme) {
    Platform::LocalizationTable table(host.Resources());
    table.SetLanguage("English");
    LocalizeHelper::Install(table);

    struct Canvas final : ISystemAlertPresenter {
        struct Alert final : IPresentedAlert {
            bool IsShown() const override { return true; }
            void Choose(std::size_t index) override {
                // An action may have no handler; choosing it then does nothing.
                if (alert.actions[index].handler) alert.actions[index].handler();
            }
            SystemAlert alert;
        };
        std::shared_ptr<IPresentedAlert> Present(SystemAlert alert) override {
            last = std::make_shared<Alert>();
            last->alert = std::move(alert);
            return last;
        }
        std::vector<std::shared_ptr<IPresentedAlert>> Shown() const override { return {last}; }
        std::shared_ptr<Alert> last;
    };
    auto canvas = std::make_shared<Canvas>();
    auto analytics = std::make_shared<Velmora::Testing::RecordingAnalytics>();
    Platform::Container context;
    ApplicationiWireFrame::Collaborators collaborators;
    collaborators.sceneTransitoner = std::make_shared<SceneTransitioner>(context);
    collaborators.systemCanvas = canvas;
    collaborators.analytics = analytics;
    collaborators.urlTasks = environment;
    // Takes the place of the fixture's opener, so schemeAnswers plays no part here. The events are
    // checked at the moment of opening: a launch ahead of the analytics event would note "before
    // the event" and fail the last comparison. Answering false lets the store page follow the
    // scheme.
    collaborators.urlTasks.open = [&](std::string_view url) {
        opened.push_back(analytics->events.empty() ? "before the event" : std::string(url));
        return false;
    };
    // With this platform name the store address is the one under the ios key, as the last
    // comparison expects.
    collaborators.platformName = "Linux";
    ApplicationiWireFrame wireFrame(std::move(collaborators));

    wireFrame.LaunchQuillmoor();
    ASSERT_TRUE(canvas->last);
    EXPECT_EQ(canvas->last->alert.title, "Quillmoor");
    EXPECT_EQ(canvas->last->alert.message, table.Get("quillmoor_launch_body"));
    ASSERT_EQ(canvas->last->alert.actions.size(), 2u);
    canvas->last->Choose(0);  // Cancel
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(analytics->events.empty());

    wireFrame.LaunchQuillmoor();
    canvas->last->Choose(1);  // OK
    EXPECT_EQ(analytics->events, std::vector<std::string>{"click_qm_banner"});
    Wait(0.6);
    EXPECT_EQ(opened, (Opened{table.Get("quillmoor_url_scheme"), table.Get("quillmoor_store_url_ios")}));
    // Undoes Install, since the table is a local that ends with this test.
    LocalizeHelper::Reset();
}

}  // namespace
}  // namespace Velmora::Presentation
