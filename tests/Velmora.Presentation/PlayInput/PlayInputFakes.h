/*
 * Fakes shared by the play input tests, one set for each side of the input layer.
 * RecordingInputDelegate stands where the controllers send their pointer calls, while the music
 * score, music time, lane effect and sound fakes stand behind the presenter. They write calls down
 * as short texts or counts and decide nothing themselves; what a press or flick answers is set by
 * the test beforehand. GroupFixture builds real note groups for such answers.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Foundation/Reactive/EventStream.h"
#include "Velmora.Domain/Score/BasicNote.h"
#include "Velmora.Domain/Score/NoteGroup.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Presentation/Audio/IMusicTimeProvider.h"
#include "Velmora.Presentation/Audio/IPlayingSEPlayable.h"
#include "Velmora.Presentation/Play/Input/IInputViewDelegate.h"
#include "Velmora.Presentation/Play/Input/ILaneEffectPlayable.h"

namespace Velmora::Testing {

// The music score use case as the input layer sees it: every lane operation is written down as
// "Op lane" (and its time kept), presses and flicks answer what the test put on their lane.
class RecordingMusicScore final : public IMusicScoreUseCase {
public:
    std::vector<std::string> calls;
    std::vector<float> times;
    // Indexed by lane, 0 to 5. A lane left alone answers with a default InputResult, and an answer
    // is not used up, so repeated presses on a lane get the same one. An index outside the array
    // makes at() throw.
    std::array<InputResult, 6> pressAnswers{};
    std::array<InputResult, 6> flickAnswers{};
    bool record = true;  // off to count allocations of the input layer alone

    void Init() override {}
    std::shared_ptr<const IMstCharacterVariant> GetCharacterInfomation() const override { return nullptr; }
    MusicInfomation GetMusicInfomation() const override { return {}; }
    float ScoreSpeed() const override { return 1.0f; }
    float TapSeVolume() const override { return 1.0f; }
    std::shared_ptr<IScore> GetScore() const override { return nullptr; }
    InputResult FlickUpLane(int index, float time) override {
        Record("FlickUp", index, time);
        return flickAnswers.at(static_cast<std::size_t>(index));
    }
    InputResult FlickLeftLane(int index, float time) override {
        Record("FlickLeft", index, time);
        return {};
    }
    InputResult FlickRightLane(int index, float time) override {
        Record("FlickRight", index, time);
        return {};
    }
    void SwitchLane(int from, int, float time) override { Record("Switch", from, time); }
    InputResult StartPressLane(int index, float time) override {
        Record("Start", index, time);
        return pressAnswers.at(static_cast<std::size_t>(index));
    }
    void RegisterPressLane(int index, float time) override { Record("Register", index, time); }
    NoteResult StopPressLane(int index, float time) override {
        // Answers None whatever lies on the lane, so a test sees that a stop was asked for but
        // cannot steer its result.
        Record("Stop", index, time);
        return NoteResult::None;
    }
    void ReleasePressLane(int index, float time) override { Record("Release", index, time); }
    std::shared_ptr<IPlaySession> GetCurrentSession() const override { return nullptr; }
    bool IsGameOver() const override { return false; }
    void Tick(float, std::vector<TickResult>& results) override { results.clear(); }
    std::vector<TickResult> Tick(float) override { return {}; }
    Foundation::IObservable<Foundation::Unit>& GameOverEventAsObservable() override { return gameOver_; }

    std::string Calls() const {
        std::string all;
        for (const std::string& call : calls) all += (all.empty() ? "" : ", ") + call;
        return all;
    }
    // Forgets the record but keeps the prepared answers, so a test can set up a held group, clear,
    // and measure just the next step.
    void Clear() {
        calls.clear();
        times.clear();
    }

private:
    void Record(const char* op, int lane, float time) {
        // Returns before any text is formatted or stored, so with `record` off this fake adds no
        // allocations of its own.
        if (!record) return;
        calls.push_back(fmt::format("{} {}", op, lane));
        times.push_back(time);
    }
    Foundation::EventStream<> gameOver_;
};

// Music time = the event's clock stamp + `offset`; Time() is `now` + offset.
class FakeMusicTime final : public Presentation::IMusicTimeProvider {
public:
    double now = 0.0;
    double offset = 0.0;
    float Time() const override { return static_cast<float>(now + offset); }
    // Does not look at `now`, so a test can set `now` far off and tell stamped times from current
    // ones. The sum is made in double and narrowed afterwards: 10.005 with offset -8 gives 2.005f.
    float TimeAt(double clockSeconds) const override { return static_cast<float>(clockSeconds + offset); }
};

class RecordingLaneEffect final : public Presentation::ILaneEffectPlayable {
public:
    std::vector<int> lanes;
    void LaneEffect(int index) override { lanes.push_back(index); }
};

class CountingSoundEffects final : public Presentation::IPlayingSEPlayable {
public:
    // The one sound that is counted; the others do nothing, so tests on this fake say nothing
    // about them.
    int taps = 0;
    void PlayTap() override { ++taps; }
    void PlayPerfect() override {}
    void PlayGreat() override {}
    void PlayGood() override {}
    void PlayBad() override {}
    void PlayFlick() override {}
    void PlayFeverEnter() override {}
    void PlayBeginLongPress() override {}
    void PlayEndLongPress() override {}
    Presentation::LongNoteEffectTaskDisposable PlayLongPress() override { return {}; }
};

// What the keyboard and controllers hand the presenter, written down.
class RecordingInputDelegate final : public Presentation::IInputViewDelegate {
public:
    std::vector<std::string> calls;
    // Copies of the pointers, kept for the Id and Time that the texts leave out. Entry i belongs
    // to call i as long as a test does not clear just one of the two lists.
    std::vector<Presentation::InputPointer> pointers;

    void StartPress(const Presentation::InputPointer& p) override { Record("StartPress", p); }
    // Writes down the destination alone; where the finger came from does not show in the record.
    void ChangePress(const Presentation::InputPointer&, const Presentation::InputPointer& to) override {
        Record("ChangePress", to);
    }
    void EndPress(const Presentation::InputPointer& p) override { Record("EndPress", p); }
    void FlickUp(const Presentation::InputPointer& p) override { Record("FlickUp", p); }
    void FlickLeft(int) override {}
    void FlickRight(int) override {}

    std::string Calls() const {
        std::string all;
        for (const std::string& call : calls) all += (all.empty() ? "" : ", ") + call;
        return all;
    }

private:
    void Record(const char* op, const Presentation::InputPointer& p) {
        std::string neighbors;
        for (const int n : p.NeighborLanes) neighbors += fmt::format("{}{}", neighbors.empty() ? "" : " ", n);
        // The lane comes first, then its neighbours in brackets, as in "StartPress 1 [0 2]", or
        // "[]" when it has none.
        calls.push_back(fmt::format("{} {} [{}]", op, p.LaneIndex, neighbors));
        pointers.push_back(p);
    }
};

// Notes for groups the presenter holds: lanes and times as given, the last one's direction set.
struct GroupFixture {
    PlayerScoreWindow window;
    std::vector<std::unique_ptr<BasicNote>> notes;
    // Built on raw pointers to the notes above. Declared last, it is destroyed before the notes it
    // refers to.
    std::unique_ptr<NoteGroup> group;

    // Notes start at 1.0 and follow every half second: lanes {0, 1, 2} give times 1.0, 1.5 and
    // 2.0. At least one lane is needed, because the end direction is set on notes.back().
    GroupFixture(std::vector<int> lanes, NoteDirection endDirection = NoteDirection::None) {
        std::vector<INote*> raw;
        float time = 1.0f;
        for (const int lane : lanes) {
            auto note = std::make_unique<BasicNote>(time, window);
            note->SetLaneIndex(lane);
            // Taken before the move below, which hands over ownership but leaves the note at the
            // same address.
            raw.push_back(note.get());
            notes.push_back(std::move(note));
            time += 0.5f;
        }
        notes.back()->SetDirection(endDirection);
        group = std::make_unique<NoteGroup>(raw);
    }
    // The press answer that hits this group.
    InputResult Hit() const {
        // Carries the note count and the last note's lane, which the presenter keeps as
        // LastLaneIndex. The group is lent, not given, so the fixture must live as long as the
        // answer is in use.
        return {NoteResult::Perfect, group.get(), static_cast<int>(notes.size()), group->End().LaneIndex(),
                NoteDirection::None};
    }
};

}  // namespace Velmora::Testing
