/*
 * Exercises the sprite cache through real fixture pictures: direct loads, loads that finish on a
 * later frame, retain counts, and the limit on sprites nobody holds. A direct load returns or
 * throws at once, while an asynchronous one hands out a stream that delivers when the host steps
 * frames. The retain helpers go through one registered cache shared by the program, so that
 * registration is state the tests must respect. A sprite's count is 0 while cached and unheld, and
 * -1 once the cache has let it go.
 */
#include <stdexcept>

#include "AssetsHarness.h"
#include "Velmora.Presentation/Assets/SpriteExtension.h"

namespace AssetsTests {
namespace {

using Velmora::Presentation::AssetManager;
using Velmora::Presentation::SpriteExtension;

// Needs a non-null pointer, so callers assert that a failure arrived first. An exception not
// derived from std::exception passes straight through.
std::string MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// The first cause nested inside a failure.
std::string CauseOf(std::exception_ptr error) {
    // Looks one level down: the outer failure is caught, then its nested exception is rethrown to
    // read the message. With nothing nested the inner call returns quietly and the result is an
    // empty string.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        try {
            std::rethrow_if_nested(e);
        } catch (const std::exception& cause) {
            return cause.what();
        }
    }
    return "";
}

using AssetManagerTest = AssetsTest;

TEST_F(AssetManagerTest, RetainAndReleaseCountAndTheLastReleaseFreesThePicture) {
    auto sprite = assets_.GetSprite("Pictures/star");
    ASSERT_TRUE(sprite->IsLoaded());
    EXPECT_EQ(sprite->Width(), 8);
    EXPECT_EQ(sprite->Name(), "star");
    // Loading does not hold the sprite; a caller that wants to keep it has to retain it.
    EXPECT_EQ(assets_.RetainCount(sprite), 0);
    EXPECT_EQ(assets_.GetSprite("Pictures/star"), sprite) << "a cached sprite comes back as it is";
    EXPECT_EQ(assets_.RetainCount(sprite), 0);

    struct Step {
        const char* call;
        int expected;
    };
    // Ends at 1 on purpose, so that the single release after the loop is the one that reaches zero
    // and frees the picture.
    const Step steps[] = {{"retain", 1}, {"retain", 2}, {"release", 1}, {"retain", 2}, {"release", 1}};
    for (const auto& step : steps) {
        if (std::string_view(step.call) == "retain") {
            SpriteExtension::Retain(sprite);
        } else {
            SpriteExtension::Release(sprite);
        }
        EXPECT_EQ(assets_.RetainCount(sprite), step.expected) << "after " << step.call;
    }

    SpriteExtension::Release(sprite);
    EXPECT_FALSE(assets_.IsCached("Pictures/star"));
    EXPECT_FALSE(sprite->IsLoaded());
    EXPECT_EQ(assets_.RetainCount(sprite), -1);

    // A freed sprite is no longer the cache's: holding or letting go of it changes nothing.
    SpriteExtension::Retain(sprite);
    SpriteExtension::Release(sprite);
    EXPECT_EQ(assets_.CachedCount(), 0u);
    auto again = assets_.GetSprite("Pictures/star");
    // The old pointer is still held here, so the new sprite cannot reuse its address and the
    // comparison is meaningful.
    EXPECT_NE(again, sprite);
    EXPECT_TRUE(again->IsLoaded());
}

// A release at count 0 drops the sprite instead of taking the count below zero.
TEST_F(AssetManagerTest, ReleasingAnUnretainedSpriteUnloadsIt) {
    auto sprite = assets_.GetSprite("Pictures/heart");
    assets_.Release(sprite);
    EXPECT_FALSE(assets_.IsCached("Pictures/heart"));
}

// Eleven unheld sprites fit. Loading p12 makes twelve, so p01, the earliest, is dropped and the
// cache is back at eleven.
TEST_F(AssetManagerTest, TheTwelfthUnretainedSpriteUnloadsTheEarliestUnretainedOne) {
    for (int i = 1; i <= 11; ++i) {
        assets_.GetSprite(Picture(i));
    }
    EXPECT_EQ(assets_.CachedCount(), 11u) << "eleven unretained sprites may stay";

    assets_.GetSprite(Picture(12));
    EXPECT_EQ(assets_.CachedCount(), 11u);
    EXPECT_FALSE(assets_.IsCached(Picture(1)));
    EXPECT_TRUE(assets_.IsCached(Picture(2)));
    EXPECT_TRUE(assets_.IsCached(Picture(12)));
}

TEST_F(AssetManagerTest, RetainedSpritesAreNeitherCountedNorUnloadedByTheBound) {
    auto held = assets_.GetSprite(Picture(1));
    // Retained before the others load, so p01 leaves the unheld group. With p13 the unheld ones
    // are p02 to p13, twelve again, and p02 goes although p01 is older.
    assets_.Retain(held);
    for (int i = 2; i <= 12; ++i) {
        assets_.GetSprite(Picture(i));
    }
    EXPECT_EQ(assets_.CachedCount(), 12u) << "p01 is held; p02 … p12 are the eleven unretained";

    assets_.GetSprite(Picture(13));
    EXPECT_TRUE(assets_.IsCached(Picture(1)));
    EXPECT_FALSE(assets_.IsCached(Picture(2)));
    EXPECT_EQ(assets_.RetainCount(held), 1);
    EXPECT_TRUE(held->IsLoaded());
}

TEST_F(AssetManagerTest, AMissingPictureThrowsAndCachesNothing) {
    try {
        assets_.GetSprite("Pictures/nowhere");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "not found : Pictures/nowhere");
    }
    // These two paths and the missing one fail as runtime errors, whereas a path that climbs out
    // with ".." is refused as an invalid argument. None of the failures leaves an entry behind.
    EXPECT_THROW(assets_.GetSprite("Pictures/Note.txt"), std::runtime_error);
    EXPECT_THROW(assets_.GetSprite("Pictures/Broken"), std::runtime_error);
    EXPECT_THROW(assets_.GetSprite("../Assets/fixtures/Pictures/star"), std::invalid_argument);
    EXPECT_EQ(assets_.CachedCount(), 0u);
}

// Two requests for a path still loading get the same stream, so both subscribers receive one
// sprite from one load.
TEST_F(AssetManagerTest, AnAsynchronousLoadYieldsOnALaterFrameAndIsSharedWhileItRuns) {
    auto first = assets_.GetSpriteAsObservable("Pictures/star");
    auto second = assets_.GetSpriteAsObservable("Pictures/star");
    EXPECT_EQ(first, second);
    EXPECT_TRUE(assets_.IsLoading("Pictures/star"));

    std::vector<UIKit::SpritePtr> heard;
    auto a = first->Subscribe([&](const UIKit::SpritePtr& s) { heard.push_back(s); });
    auto b = second->Subscribe([&](const UIKit::SpritePtr& s) { heard.push_back(s); });
    EXPECT_TRUE(heard.empty());

    // Nothing is delivered until frames run; two are enough for this load to finish.
    host_.Step(2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], heard[1]);
    EXPECT_FALSE(assets_.IsLoading("Pictures/star"));
    ASSERT_TRUE(assets_.IsCached("Pictures/star"));
    EXPECT_EQ(assets_.GetSprite("Pictures/star"), heard[0]);
    EXPECT_EQ(assets_.RetainCount(heard[0]), 0);

    // Cached now: yielded at once, even to a late subscriber of the finished stream.
    UIKit::SpritePtr atOnce;
    // The value arrives inside Subscribe, with no frame stepped in between.
    auto c = assets_.GetSpriteAsObservable("Pictures/star")->Subscribe([&](const UIKit::SpritePtr& s) { atOnce = s; });
    EXPECT_EQ(atOnce, heard[0]);
    UIKit::SpritePtr late;
    // The finished stream keeps its result and repeats it to someone who subscribes afterwards.
    auto d = first->Subscribe([&](const UIKit::SpritePtr& s) { late = s; });
    EXPECT_EQ(late, heard[0]);
}

// The stream reports one general message for every listed failure and nests the specific reason
// inside it, which is why the two are read separately.
TEST_F(AssetManagerTest, AFailedAsynchronousLoadFailsItsStreamAndALaterRequestTriesAgain) {
    struct Case {
        const char* path;
        const char* cause;
    };
    const Case cases[] = {
        {"Pictures/nowhere", "not found : Pictures/nowhere"},
        {"Pictures/Note.txt", "not a picture"},
        {"Pictures/Broken", "cannot read picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto stream = assets_.GetSpriteAsObservable(c.path);
        std::exception_ptr failure;
        bool yielded = false;
        auto s = stream->Subscribe([&](const UIKit::SpritePtr&) { yielded = true; },
                                   [&](std::exception_ptr e) { failure = e; });
        host_.Step(2);
        EXPECT_FALSE(yielded);
        // Stops before the helpers rethrow the pointer, which must not be null.
        ASSERT_TRUE(failure);
        EXPECT_EQ(MessageOf(failure), "Asset load failed.");
        EXPECT_NE(CauseOf(failure).find(c.cause), std::string::npos) << CauseOf(failure);
        EXPECT_FALSE(assets_.IsLoading(c.path));
        EXPECT_FALSE(assets_.IsCached(c.path));
        // A failed stream is not kept for reuse. The old one is still held here, so a different
        // address proves that a new load began.
        EXPECT_NE(assets_.GetSpriteAsObservable(c.path), stream);
    }
}

TEST_F(AssetManagerTest, AFailureNobodyHandlesReachesTheEngineLog) {
    std::vector<std::string> exceptions;
    auto log = Foundation::Log::MessageReceived().Subscribe([&](const Foundation::LogMessage& m) {
        if (m.type == Foundation::LogType::Exception) {
            exceptions.push_back(m.text);
        }
    });
    // Subscribed without an error handler, so the failure goes to the log as an exception entry,
    // once.
    auto s = assets_.GetSpriteAsObservable("Pictures/nowhere")->Subscribe([](const UIKit::SpritePtr&) {});
    host_.Step(2);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("Asset load failed."), std::string::npos);
}

// An exception thrown by the receiver is kept apart from the load: it is logged, the error handler
// stays silent, and the sprite is cached as usual.
TEST_F(AssetManagerTest, ASubscriberThatThrowsIsLoggedAndTheLoadStillSucceeds) {
    std::vector<std::string> exceptions;
    auto log = Foundation::Log::MessageReceived().Subscribe([&](const Foundation::LogMessage& m) {
        if (m.type == Foundation::LogType::Exception) {
            exceptions.push_back(m.text);
        }
    });
    bool failed = false;
    auto s = assets_.GetSpriteAsObservable("Pictures/star")
                 ->Subscribe([](const UIKit::SpritePtr&) { throw std::runtime_error("subscriber broke"); },
                             [&](std::exception_ptr) { failed = true; });
    host_.Step(2);
    EXPECT_FALSE(failed) << "the subscriber's own error is not a failed load";
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("subscriber broke"), std::string::npos);
    EXPECT_TRUE(assets_.IsCached("Pictures/star"));
}

TEST_F(AssetManagerTest, ClearDuringAnAsynchronousLoadCancelsIt) {
    auto held = assets_.GetSprite("Pictures/heart");
    assets_.Retain(held);
    auto stream = assets_.GetSpriteAsObservable("Pictures/star");
    // Set by the value and the error handler alike, so a cancelled load must stay silent rather
    // than report a failure.
    bool heard = false;
    auto s =
        stream->Subscribe([&](const UIKit::SpritePtr&) { heard = true; }, [&](std::exception_ptr) { heard = true; });

    assets_.Clear();
    EXPECT_EQ(assets_.CachedCount(), 0u);
    EXPECT_FALSE(held->IsLoaded()) << "a full purge frees retained pictures too";
    EXPECT_EQ(host_.Renderer().Pictures().Size(), 0u);
    // One frame more than the loads above need, so a result that slipped past the purge would show
    // up.
    host_.Step(3);
    EXPECT_FALSE(heard);
    EXPECT_FALSE(assets_.IsCached("Pictures/star"));
    EXPECT_FALSE(assets_.IsLoading("Pictures/star"));
}

// The direct load fills the cache while the stream is still pending. If the stream then yielded a
// second sprite for the path, retaining it would not raise the cached one's count; here both
// retains land on one sprite and give 2.
TEST_F(AssetManagerTest, AnAsynchronousLoadOvertakenByASynchronousOneYieldsTheCachedSprite) {
    UIKit::SpritePtr yielded;
    auto s = assets_.GetSpriteAsObservable("Pictures/star")->Subscribe([&](const UIKit::SpritePtr& p) { yielded = p; });
    auto cached = assets_.GetSprite("Pictures/star");
    assets_.Retain(cached);
    host_.Step(2);
    ASSERT_EQ(yielded, cached) << "what the caller retains must be what the cache counts";
    assets_.Retain(yielded);
    EXPECT_EQ(assets_.RetainCount(cached), 2);
}

// A missing template comes back as null on the first request and on a repeated one, unlike a
// missing sprite, which throws. A found template keeps its address between requests.
TEST_F(AssetManagerTest, TemplatesAreKeptAndAMissingOneStaysNone) {
    const auto* panel = assets_.GetObjectTemplate("UI/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_EQ(assets_.GetObjectTemplate("UI/Panel"), panel);
    EXPECT_EQ(assets_.GetObjectTemplate("UI/Nowhere"), nullptr);
    EXPECT_EQ(assets_.GetObjectTemplate("UI/Nowhere"), nullptr);
}

// A second manager that was not registered cannot displace the registered one. Disposing the
// registered one empties it and clears the registration, after which the retain helpers do nothing
// harmful: Retain hands back its argument. Initialising registers it again.
TEST_F(AssetManagerTest, OnlyTheRegisteredCacheCanUnregisterAndDisposeLetsGo) {
    AssetManager other(resources_, loader_, host_.Renderer().Pictures());
    SpriteExtension::UnRegiister(other);
    EXPECT_EQ(SpriteExtension::CacheManagement(), &assets_);

    auto sprite = assets_.GetSprite("Pictures/star");
    assets_.Dispose();
    EXPECT_EQ(SpriteExtension::CacheManagement(), nullptr);
    EXPECT_EQ(assets_.CachedCount(), 0u);
    EXPECT_EQ(SpriteExtension::Retain(sprite), sprite) << "with no cache, retaining does nothing";
    SpriteExtension::Release(sprite);
    assets_.Initialize();
    EXPECT_EQ(SpriteExtension::CacheManagement(), &assets_);
}

}  // namespace
}  // namespace AssetsTests
