/*
 * Plays small generated clips through VideoPlayer on a headless host and checks the pixel in the
 * middle of the view, the player's state and its end and loop events. The fixture writes a
 * four-colour clip, AddPlayer puts a player and an Image on a canvas, and each host.Step moves the
 * playback clock that DueAt turns into the expected colour. The sound fixture adds an audio engine
 * over a null backend whose samples are pulled by hand, so sound moves on with Heard and pictures
 * with Step, independently of each other. Tests that add several players clear the scene and the
 * recorded ends between them, because the fixture keeps both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Video/VideoPlayer.h"
#include "Platform/Video/VideoSound.h"
#include "TestClip.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

namespace Platform {
namespace {

using Testing::Rgb;
using Velmora::Testing::LogCapture;
using Velmora::Testing::ScratchDirectory;

// Four pictures at 10 a second: each is up for six frames of the 60 Hz headless clock.
const std::vector<Rgb> kColours{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
// kColours in the same order, packed with red in the top byte and opaque alpha in the lowest: {0,
// 255, 0} becomes 0x00FF00FF. DueAt indexes this list by picture number, so the two lists must
// change together.
const std::vector<std::uint32_t> kPixels{0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFF00FF};
constexpr std::uint32_t kImageOwnPixel = 0xFFFFFFFF;  // the Image with no video on it: a white box

class VideoPlayerTest : public ::testing::Test {
protected:
    // The 16 by 16 view matches the clip's default size. Only the colours are given here, so the
    // clip keeps the other defaults: exact RGB pictures, 10 a second, no sound.
    VideoPlayerTest() : host({16, 16}, scratch.Path()) {
        Testing::WriteTestClip(scratch.Path() / "Video" / "Colours.mkv", {kColours});
    }

    // The scene owns the canvas and everything on it, so the returned reference is good until the
    // scene is cleared. Subscribing again replaces the subscriptions to an earlier player, but
    // ends and loopPoints keep what they hold; a test that adds a second player has to reset them
    // itself.
    VideoPlayer& AddPlayer(const std::string& path, AudioEngine* audio = nullptr) {
        auto canvas = GameObject::Create("Canvas", TransformKind::Rect);
        canvas->AddComponent<Canvas>();
        GameObject& screen = canvas->CreateChild("Screen", TransformKind::Rect);
        RectTransform& rect = *screen.GetRectTransform();
        // Anchors at opposite corners with no size delta stretch the rect over the whole canvas,
        // so the pixel that is read lies on the Image.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        screen.AddComponent<Image>();  // white, so the video's pixels come through untinted
        auto& player = screen.AddComponent<VideoPlayer>();
        player.SetOutput(VideoOutput::Of(host.GetEngine(), audio));
        player.SetPath(path);
        // The picture due is always decoded in time, so the frames below are exact.
        player.waitForFrames = true;
        host.GetScene().AddRoot(std::move(canvas));
        ended = player.Ended().Subscribe([this](const VideoEnd& end) { ends.push_back(end); });
        loops = player.LoopPointReached().Subscribe([this](Foundation::Unit) { ++loopPoints; });
        return player;
    }

    std::uint32_t Pixel() const { return host.PixelAt(8, 8); }

    // The order matters: host is built from scratch.Path(), so scratch comes first. Members go in
    // reverse, which drops the subscriptions before the ends and loopPoints their callbacks write
    // to, and the host before its directory.
    ScratchDirectory scratch;
    HeadlessHost host;
    std::vector<VideoEnd> ends;
    int loopPoints = 0;
    Foundation::Subscription ended;
    Foundation::Subscription loops;
};

// The pixel n frames after the start: the picture whose time has come on the playback clock.
std::uint32_t DueAt(int frame) {
    // 60 / 10 = 6 frames a picture: frames 0 to 5 give picture 0, frame 6 gives picture 1. The
    // remainder serves the looping test, where frame 24 is picture 0 again.
    return kPixels[static_cast<std::size_t>(frame / 6) % kPixels.size()];
}

TEST_F(VideoPlayerTest, PicturesFollowThePlaybackClockInEitherTimeReference) {
    for (VideoTimeReference reference : {VideoTimeReference::FrameTime, VideoTimeReference::Freerun}) {
        SCOPED_TRACE(static_cast<int>(reference));
        VideoPlayer& player = AddPlayer("Video/Colours.mkv");
        player.SetTimeReference(reference);
        int started = 0;
        auto onStart = player.Started().Subscribe([&](Foundation::Unit) { ++started; });
        host.Step();
        EXPECT_EQ(Pixel(), kImageOwnPixel) << "nothing plays before Play";
        player.Play();
        host.Step();
        EXPECT_EQ(started, 1);
        EXPECT_EQ(player.State(), VideoState::Playing);
        // The step after Play already shows frame 0, so each pass checks first and steps
        // afterwards. Passes 0 to 23 cover four pictures of six frames, and the last step brings
        // the clock to frame 24, the end.
        for (int frame = 0; frame < 24; ++frame) {
            ASSERT_EQ(Pixel(), DueAt(frame)) << "frame " << frame << ", playback time " << player.Time();
            host.Step();
        }
        // 0.4 s: the clip is over; its last picture stays up.
        EXPECT_EQ(player.State(), VideoState::Ended);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_FALSE(ends[0].failed);
        EXPECT_EQ(Pixel(), kPixels.back());
        host.Step(10);
        EXPECT_EQ(ends.size(), 1u) << "the end is told once";
        // The second time reference runs on the same fixture: an end left in the list would break
        // its count of one, and the old canvas would still be in the scene.
        ends.clear();
        host.GetScene().Clear();
    }
}

TEST_F(VideoPlayerTest, AFilmInYuvComesOutInItsColoursWhicheverMatrixItSays) {
    for (bool bt709 : {false, true}) {
        SCOPED_TRACE(bt709 ? "BT.709" : "BT.601");
        Testing::TestClipSettings clip{kColours};
        clip.codec = Testing::TestClipSettings::Codec::Mpeg4;
        clip.bt709 = bt709;
        Testing::WriteTestClip(scratch.Path() / "Video" / "Film.mkv", clip);
        VideoPlayer& player = AddPlayer("Video/Film.mkv");
        player.Play();
        host.Step();
        // One frame from the middle of each picture's six, well away from the changes between
        // pictures.
        for (int frame : {3, 9, 15, 21}) {
            // Steps only the distance still to go, as Time() tells the frame reached: from frame 3
            // to frame 9 that is 6 steps. Rounding is needed because a time in seconds times 60
            // may fall just below the whole number.
            host.Step(frame - static_cast<int>(std::lround(player.Time() * 60)));
            const std::uint32_t shown = Pixel();
            const std::uint32_t due = DueAt(frame);
            // Red, green and blue; alpha in the lowest byte is not compared.
            for (int shift : {24, 16, 8}) {
                int got = static_cast<int>((shown >> shift) & 0xFF);
                int wanted = static_cast<int>((due >> shift) & 0xFF);
                // Room for the lossy codec, yet too little for the wrong matrix: full green coded
                // with BT.601 and decoded with BT.709 comes out at about 215 instead of 255.
                EXPECT_NEAR(got, wanted, 12) << "frame " << frame << ", channel at bit " << shift;
            }
        }
        host.GetScene().Clear();
    }
}

TEST_F(VideoPlayerTest, WithoutWaitingAPictureIsNeverShownBeforeItsTime) {
    VideoPlayer& player = AddPlayer("Video/Colours.mkv");
    player.waitForFrames = false;
    player.Play();
    // Counts playback frames, not steps: it stays at -1 until the player is playing, so the first
    // playing step is frame 0.
    int frame = -1;
    // The limit keeps a player that never ends from hanging the test; the check on ends after the
    // loop then fails.
    for (int step = 0; step < 2000 && ends.empty(); ++step) {
        host.Step();
        if (player.IsPlaying()) ++frame;
        std::uint32_t shown = Pixel();
        if (shown == kImageOwnPixel) continue;  // nothing decoded yet
        auto index = std::find(kPixels.begin(), kPixels.end(), shown) - kPixels.begin();
        // A pixel that is none of the four colours gives an index of 4 and fails here.
        ASSERT_LT(index, static_cast<long>(kPixels.size()));
        // One-sided on purpose: without waiting, a picture may come late or be skipped, depending
        // on the machine, but it may not come early. At frame 11 pictures 0 and 1 pass and picture
        // 2 fails.
        ASSERT_LE(index, frame / 6) << "frame " << frame;
        // The headless clock does not wait for real time, so this gives decoding some real time
        // between steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].failed);
}

TEST_F(VideoPlayerTest, PauseHoldsThePictureAndTheClockStopStartsOver) {
    VideoPlayer& player = AddPlayer("Video/Colours.mkv");
    player.Play();
    host.Step(8);  // 7 frames of playback: the second picture
    EXPECT_EQ(Pixel(), DueAt(7));
    player.Pause();
    // Had the clock kept running, 30 more frames would have gone past the clip's 24 and ended it.
    host.Step(30);
    EXPECT_EQ(player.State(), VideoState::Paused);
    EXPECT_EQ(Pixel(), DueAt(7));
    player.Play();
    host.Step();  // resumes where it was: the clock stands still on this frame
    EXPECT_EQ(Pixel(), DueAt(7));
    // Frame 12 is the first of the third picture, so a clock one frame behind would still show the
    // second and fail.
    host.Step(5);
    EXPECT_EQ(Pixel(), DueAt(12));

    player.Stop();
    host.Step();
    EXPECT_EQ(player.State(), VideoState::Stopped);
    EXPECT_EQ(Pixel(), kImageOwnPixel) << "a stopped player gives the Image back its own look";
    player.Play();
    host.Step();
    EXPECT_EQ(Pixel(), DueAt(0));

    // Paused before the first picture came: it comes, and waits.
    player.Stop();
    // No step between the two calls, so the pause arrives before any picture has been shown.
    player.Play();
    player.Pause();
    host.Step(20);
    EXPECT_EQ(player.State(), VideoState::Paused);
    EXPECT_EQ(Pixel(), DueAt(0));
    player.Play();
    // The first step resumes on frame 0 and the other seven reach frame 7.
    host.Step(8);
    EXPECT_EQ(Pixel(), DueAt(7));
    EXPECT_TRUE(ends.empty());
}

TEST_F(VideoPlayerTest, LoopingStartsOverAtTheEndUntilLoopIsCleared) {
    VideoPlayer& player = AddPlayer("Video/Colours.mkv");
    player.SetLooping(true);
    player.Play();
    host.Step();
    // 60 frames are two and a half passes of 24, with loop points at frames 24 and 48.
    for (int frame = 0; frame < 60; ++frame) {
        ASSERT_EQ(Pixel(), DueAt(frame)) << "frame " << frame;
        host.Step();
    }
    EXPECT_EQ(loopPoints, 2);
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(player.IsPlaying());

    // Cleared mid-pass: this pass still loops (the decoder may already be past the end), the
    // next end is the last.
    player.SetLooping(false);
    // Playback stands at frame 60, halfway through the third pass. That pass has 12 frames left
    // and the one after it 24, so the end comes after about 36 steps, inside the 60.
    host.Step(60);
    EXPECT_EQ(player.State(), VideoState::Ended);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].failed);
}

TEST_F(VideoPlayerTest, AFileThatCannotPlayIsAnErrorNamingItAndAnEnd) {
    scratch.Write("Video/Garbage.mkv", std::string(4096, 'x'));
    {
        std::ifstream whole(scratch.Path() / "Video" / "Colours.mkv", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        // Keeps the true beginning of a clip and nothing after it, whereas Garbage.mkv is wrong
        // from its first byte.
        scratch.Write("Video/Header.mkv", bytes.substr(0, 40));
    }
    scratch.Write("Video/Empty.mkv", "");
    std::filesystem::create_directories(scratch.Path() / "Video" / "Folder.mkv");
    struct Case {
        std::string path;
        std::string named;  // what the error line must hold
    };
    // Two of these paths lead out of the scratch directory the host was given; they must end in an
    // error like the rest.
    const Case cases[] = {
        {"Video/Missing.mkv", "not found : Video/Missing.mkv"},
        {"Video/Garbage.mkv", "Garbage.mkv"},
        {"Video/Header.mkv", "Header.mkv"},
        {"Video/Empty.mkv", "Empty.mkv"},
        {"Video/Folder.mkv", "Video/Folder.mkv"},
        {"../Outside.mkv", "../Outside.mkv"},
        {"/etc/passwd", "/etc/passwd"},
        {"", "no path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so the counts below start from zero. Together they ask for
        // a single error line that also names the file; the event's error text must name it too.
        LogCapture log;
        ends.clear();
        VideoPlayer& player = AddPlayer(c.path);
        player.Play();
        host.Step(3);
        EXPECT_EQ(player.State(), VideoState::Ended);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_TRUE(ends[0].failed);
        EXPECT_NE(ends[0].error.find(c.named), std::string::npos) << ends[0].error;
        EXPECT_EQ(log.Count(Foundation::LogType::Error), 1);
        EXPECT_EQ(log.CountContaining(c.named), 1);
        EXPECT_EQ(Pixel(), kImageOwnPixel);
        host.GetScene().Clear();
    }
}

// The damage lies behind an intact beginning. Whether the end counts as failed is left open; what
// must hold is that the player reaches Ended and tells it once.
TEST_F(VideoPlayerTest, DamageInsideTheFileEndsThePlaybackWithoutACrash) {
    std::ifstream whole(scratch.Path() / "Video" / "Colours.mkv", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    struct Case {
        std::string name;
        std::string bytes;
    };
    std::string scribbled = bytes;
    // Overwrites 200 bytes from a third of the way in with a fixed pattern, the same on every run.
    // The clip must be about 300 bytes or longer for the range to stay inside it.
    for (std::size_t i = bytes.size() / 3; i < bytes.size() / 3 + 200; ++i) scribbled[i] = static_cast<char>(i * 7);
    const Case cases[] = {
        {"Cut.mkv", bytes.substr(0, bytes.size() / 2)},
        {"Scribbled.mkv", scribbled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ends.clear();
        scratch.Write("Video/" + c.name, c.bytes);
        VideoPlayer& player = AddPlayer("Video/" + c.name);
        player.Play();
        host.Step(60);
        EXPECT_EQ(player.State(), VideoState::Ended);
        EXPECT_EQ(ends.size(), 1u);
        host.GetScene().Clear();
    }
}

TEST_F(VideoPlayerTest, APlayerWithoutAnImageWarnsOnceAndStillEnds) {
    VideoPlayer& player = AddPlayer("Video/Colours.mkv");
    // Takes away the Image AddPlayer made, leaving the player with nothing to show its pictures
    // on. The 30 steps then cover the whole clip, so a warning repeated for each picture would be
    // counted.
    player.Owner().GetComponent<Image>()->Destroy();
    LogCapture log;
    player.Play();
    host.Step(30);
    EXPECT_EQ(log.CountContaining("has no Image"), 1);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(VideoPlayerTest, TheTypeIsKnownToTemplatesWithItsFields) {
    TypeRegistry registry;
    RegisterVideoTypes(registry);
    const TypeInfo* type = registry.Find("VideoPlayer");
    ASSERT_NE(type, nullptr);
    auto made = type->Create();
    // The cast to a reference throws if the registry made some other type, which fails the test.
    auto& player = dynamic_cast<VideoPlayer&>(*made);
    FieldDecodeContext context;
    type->Decode(player, "path", "TutorialVideo/Basics.mp4", context);
    type->Decode(player, "loop", true, context);
    type->Decode(player, "audioEnabled", false, context);
    type->Decode(player, "timeReference", "Freerun", context);
    EXPECT_EQ(player.Path(), "TutorialVideo/Basics.mp4");
    EXPECT_TRUE(player.IsLooping());
    EXPECT_FALSE(player.audioEnabled);
    EXPECT_EQ(player.timeReference, VideoTimeReference::Freerun);
    // The enum is decoded from its name, and an unknown name is an error rather than a silent
    // default.
    EXPECT_THROW(type->Decode(player, "timeReference", "Sometimes", context), FieldError);
}

// The sound, through the mixer: a constant level of a quarter of full scale.
class VideoSoundTest : public VideoPlayerTest {
public:
    // The audio engine belongs to this class and is destroyed before the base class's host.
    // Clearing the scene first makes sure no player outlives the engine it was given.
    ~VideoSoundTest() override { host.GetScene().Clear(); }

protected:
    VideoSoundTest() {
        auto made = std::make_unique<NullAudioBackend>(48000, 256);
        // Ownership moves to the engine on the next line; the raw pointer is kept for pulling
        // samples and is good as long as audio lives.
        backend = made.get();
        audio = std::make_unique<AudioEngine>(std::move(made), scratch.Path());
        Testing::TestClipSettings clip{kColours};
        clip.sound = true;
        Testing::WriteTestClip(scratch.Path() / "Video" / "Sound.mkv", clip);
    }

    // The left channel's mean over one callback.
    float Heard() {
        // 480 frames at 48000 a second are 10 ms. Left and right alternate, so the loop takes
        // every second sample and divides by half the count.
        auto samples = backend->Render(480);
        double sum = 0;
        for (std::size_t i = 0; i < samples.size(); i += 2) sum += samples[i];
        return static_cast<float>(sum / (static_cast<double>(samples.size()) / 2.0));
    }

    NullAudioBackend* backend = nullptr;
    std::unique_ptr<AudioEngine> audio;
};

TEST_F(VideoSoundTest, TheTrackIsDecodedWholeToTheMixersFormat) {
    std::atomic<bool> cancel{false};
    AudioClipPtr clip = DecodeVideoSound(scratch.Path() / "Video" / "Sound.mkv", 44100, cancel);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 44100);
    // 0.4 s at 44100 is 17640 frames; the margin allows for the conversion from the clip's 48000.
    EXPECT_NEAR(static_cast<double>(clip->Frames()), 0.4 * 44100, 64);
    // Read from the middle, away from the edges of the track. The clip's level of 8192 out of
    // 32768 is 0.25.
    EXPECT_NEAR(clip->samples[clip->samples.size() / 2], 0.25f, 1e-3f);
    EXPECT_EQ(DecodeVideoSound(scratch.Path() / "Video" / "Colours.mkv", 44100, cancel), nullptr) << "no track";
}

TEST_F(VideoSoundTest, SoundStartsWithThePicturePausesAndStopsWithIt) {
    VideoPlayer& player = AddPlayer("Video/Sound.mkv", audio.get());
    EXPECT_NEAR(Heard(), 0.0f, 1e-6f);
    player.Play();
    host.Step();
    ASSERT_TRUE(player.IsPlaying());
    Heard();  // the first callback may begin before the voice was asked to start
    EXPECT_NEAR(Heard(), 0.25f, 1e-3f);
    player.Pause();
    // Dropped like the first callback after Play, as it may still hold some sound from before the
    // pause. No host step is made here, so the sound has to stop without one.
    Heard();
    EXPECT_NEAR(Heard(), 0.0f, 1e-6f);
    player.Play();
    Heard();
    EXPECT_NEAR(Heard(), 0.25f, 1e-3f);
    player.Stop();
    Heard();
    EXPECT_NEAR(Heard(), 0.0f, 1e-6f);
    host.Step();
    EXPECT_EQ(Pixel(), kImageOwnPixel);
}

TEST_F(VideoSoundTest, ALoopStartsTheSoundOverWithThePicture) {
    VideoPlayer& player = AddPlayer("Video/Sound.mkv", audio.get());
    player.SetLooping(true);
    player.Play();
    host.Step();
    for (int i = 0; i < 41; ++i) Heard();  // 0.41 s: the whole track, and on past its end
    EXPECT_NEAR(Heard(), 0.0f, 1e-6f);
    // The callbacks above did not move the picture, which is still at frame 0. 25 steps take it
    // just past frame 24, into the second pass.
    host.Step(25);  // the picture's loop point
    ASSERT_EQ(loopPoints, 1);
    Heard();
    EXPECT_NEAR(Heard(), 0.25f, 1e-3f);
}

TEST_F(VideoSoundTest, ADisabledTrackIsNotPlayed) {
    VideoPlayer& player = AddPlayer("Video/Sound.mkv", audio.get());
    player.SetAudioEnabled(false);
    player.Play();
    host.Step(2);
    ASSERT_TRUE(player.IsPlaying());
    Heard();
    EXPECT_NEAR(Heard(), 0.0f, 1e-6f);
    EXPECT_EQ(Pixel(), DueAt(1));
}

}  // namespace
}  // namespace Platform
