/*
 * Checks the order in which the application delegate starts the game, what it does when a step
 * throws, and that it stops hearing the log after disposal. Recording collaborators and callbacks
 * append to one shared Journal, so calls to different objects can be compared as a single
 * sequence. Each case gives the scenes already loaded and the step that throws, and the test then
 * injects, initializes and disposes a delegate in that order.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UIKit/TemplateAssetSource.h"
#include "Velmora.AppMain/Application/ApplicationDelegate.h"
#include "Velmora.Presentation/Transitions/FadeTransition.h"
#include "support/LogCapture.h"

namespace Velmora::AppMain {
namespace {

using Journal = std::vector<std::string>;

// Holds a reference to the test's journal, as the other recorders do, so the journal must outlive
// them. Alerts are noted by title alone.
struct RecordingWireFrame final : Presentation::IApplicationiWireFrame {
    explicit RecordingWireFrame(Journal& journal) : journal(journal) {}
    void Restart() override { journal.push_back("restart"); }
    void TransiteToTitle() override { journal.push_back("title"); }
    void ShowSystemAlert(const std::string& title, const std::string&, std::function<void()>, bool) override {
        journal.push_back("alert " + title);
    }
    void ShowSystemAlertConfirm(const std::string& title, const std::string&, std::function<void()>) override {
        journal.push_back("confirm " + title);
    }
    void ShowStackTrace(const std::string&, const std::string&, std::function<void()>) override {}
    void ShowAttention(std::function<void()>) override {}
    void Exit() override {}
    void LaunchQuillmoor() override {}
    Journal& journal;
};

struct RecordingLanguage final : ILanguageUseCase {
    explicit RecordingLanguage(Journal& journal) : journal(journal) {}
    // The call is noted before the throw, so a failing case still shows "language" in its journal,
    // ahead of the alert.
    Language GetLanguage() const override {
        journal.push_back("language");
        if (fail) throw std::runtime_error("preferences unreadable");
        return Language::Japanese;
    }
    Journal& journal;
    bool fail = false;
};

struct RecordingSession final : ISessionUseCase {
    explicit RecordingSession(Journal& journal) : journal(journal) {}
    void CreateSession() override { journal.push_back("session"); }
    void DestroySessionCompletely() override {}
    Journal& journal;
};

// Stands for the fade: notes where it goes.
struct RecordingTransition final : Presentation::ISceneTransition {
    explicit RecordingTransition(Journal& journal) : journal(journal) {}
    // An empty source scene is written as "none". The completion is dropped, so the transitioner
    // is never told that the scene arrived.
    void Transite(const std::string& from, const std::string& to, Presentation::SceneCompletion) override {
        journal.push_back("transition " + (from.empty() ? std::string("none") : from) + " -> " + to);
    }
    void Abort() override {}
    Journal& journal;
};

struct StartupCase {
    const char* name;
    std::vector<std::string> loadedScenes;
    const char* failing;  // the step that throws, or ""
    Journal expected;
    bool completes;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of its raw bytes.
void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.name;
}

class StartUp : public testing::TestWithParam<StartupCase> {};

// The application delegate's steps, in order, with each collaborator noting its call.
TEST_P(StartUp, RunsItsStepsInOrder) {
    const StartupCase& c = GetParam();
    Journal journal;
    // Notes the step before it may throw, so a failing step still leaves its entry. The match is
    // by prefix: "master" stops at "master data Japanese".
    auto step = [&](const char* name) {
        journal.push_back(name);
        // Every string starts with an empty prefix, so the second condition keeps a case without a
        // failing step from throwing.
        if (std::string(name).starts_with(c.failing) && *c.failing != '\0') throw std::runtime_error("broken");
    };
    auto wireFrame = std::make_shared<RecordingWireFrame>(journal);
    auto language = std::make_shared<RecordingLanguage>(journal);
    language->fail = std::string(c.failing) == "language";
    Platform::Container application;
    RecordingTransition transition(journal);
    // Bound under the fade's factory type but returning the recorder, so a request for a fade is
    // only noted. The factory hands out a plain pointer to a local, which must live as long as the
    // transitioner uses it.
    application
        .BindInstance(std::make_shared<Presentation::SceneTransitionFactory<Presentation::FadeTransition>>(
            [&transition]() -> Presentation::ISceneTransition* { return &transition; }))
        .AsSelf();
    Platform::TemplateLoader templates(Platform::ResourceFolder(Platform::ResourceFolder::DefaultRoot()));
    UIKit::TemplateAssetSource assets(templates);
    StartupReport report;

    ApplicationDelegate::Collaborators d;
    d.wireFrame = wireFrame;
    d.transitioner = std::make_shared<Presentation::SceneTransitioner>(application);
    d.sessionUseCase = std::make_shared<RecordingSession>(journal);
    d.errorHandler = std::make_shared<ErrorHandler>(wireFrame, nullptr);
    d.assetSource = &assets;
    // An unexpected argument is noted with a question mark, so a wrong value shows up as a
    // difference in the journal.
    d.loadMasterData = [&](Language l) { step(l == Language::Japanese ? "master data Japanese" : "master data ?"); };
    d.language = language;
    d.setTargetFrameRate = [&](int fps) { step(fps == 60 ? "frame rate 60" : "frame rate ?"); };
    d.startAnalytics = [&] { step("analytics"); };
    d.setTextLanguage = [&](std::string_view name) { step(("text " + std::string(name)).c_str()); };
    d.setDefaultModalWindow = [&](const std::string& name) { step(("modal " + name).c_str()); };
    d.installAssetSource = [&](UIKit::IAssetSource& source) { step(&source == &assets ? "asset source" : "?"); };
    d.loadedScenes = [&] { return c.loadedScenes; };
    d.report = &report;

    // Created before Initialize so that it is there when the language is logged.
    Velmora::Testing::LogCapture log;
    ApplicationDelegate delegate;
    // Injection comes before Initialize, which calls the collaborators. The plain pointers in d,
    // to assets and report, refer to locals declared before the delegate, so they outlive it.
    delegate.Inject(std::move(d));
    delegate.Initialize();
    // Initialize returns normally in the failing cases too: the failure shows as an alert in the
    // journal and as a value in the report.
    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(report.completed, c.completes ? 1 : 0);
    EXPECT_EQ(report.failure.has_value(), !c.completes);
    if (c.completes) {
        EXPECT_EQ(log.CountContaining("Language: Japanese"), 1);
    }

    // Once disposed, the handler no longer hears the log.
    delegate.Dispose();
    // Cleared so that a new entry can come only from the exception logged next; a handler still
    // listening would add its alert.
    journal.clear();
    Foundation::Log::Exception(std::runtime_error("after"));
    EXPECT_EQ(journal, Journal{});
}

// What a launch leaves before the first scene is chosen. "language" stands twice because it is
// asked for once before the text language is set and again before the master data is loaded.
const Journal kBefore = {"frame rate 60",
                         "analytics",
                         "language",
                         "text Japanese",
                         "modal QMModalItemHostingWindow",
                         "asset source",
                         "language",
                         "master data Japanese"};

// Takes head by value, so the copy grows and the shared beginning stays as it is for the next
// case.
Journal With(Journal head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The last case spells out its journal, since a failure at the third entry means nothing from the
// text language on may appear.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUp,
    testing::Values(
        // The normal launch: only the boot scene; no session before the title's start button.
        StartupCase{"OnlyTheBootScene", {"Boot"}, "", With(kBefore, {"title"}), true},
        // A scene opened beside the boot scene: the session first, then that scene is activated.
        StartupCase{"ASceneBesideTheBootScene",
                    {"Boot", "Home"},
                    "",
                    With(kBefore, {"session", "transition none -> Home"}),
                    true},
        // A step after the handler listens stops the rest and ends in the error alert.
        StartupCase{"MasterDataFails", {"Boot"}, "master", With(kBefore, {"alert common_error_title"}), false},
        // Before it listens: the alert still comes, once it does.
        StartupCase{"TheLanguageFails",
                    {"Boot"},
                    "language",
                    {"frame rate 60", "analytics", "language", "alert common_error_title"},
                    false}),
    [](const testing::TestParamInfo<StartupCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Velmora::AppMain
