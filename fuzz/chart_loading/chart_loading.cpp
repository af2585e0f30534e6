// Chart files are outside input: any text must either load or be refused with an exception,
// and a chart that loads must survive a short play.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

#include "Foundation/Log/Log.h"

#include "Velmora.Data/Score/MusicDTOJson.h"
#include "Velmora.Data/Score/MusicScoreTranslator.h"
#include "Velmora.Data/Score/UniformNoteScorer.h"
#include "Velmora.Domain/Score/ScoreRunner.h"

// Only loading may throw: the play below stands outside the try block, so an exception from the
// runner ends the run as a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Foundation::Log::SetEchoToStandardError(false);
        return true;
    }();
    (void)quiet;

    std::shared_ptr<Velmora::IScore> chart;
    try {
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        chart = Velmora::Data::MusicScoreTranslator().Translate(Velmora::Data::MusicDTO::ParseEditData(text));
    } catch (const std::exception&) {
        // A refused chart is a normal outcome, so the input counts as handled.
        return 0;
    }

    Velmora::ScoreRunner runner;
    runner.InitScore(chart, std::make_shared<Velmora::Data::UniformNoteScorer>());
    const int lanes = static_cast<int>(chart->Lanes().size());
    for (int frame = 0; frame < 64; ++frame) {
        // Runs from -1 to 14.75 in steps of 0.25, so play begins before time zero.
        const float time = static_cast<float>(frame) * 0.25f - 1.0f;
        const int lane = frame % lanes;
        // Press, flick and release take turns while the lane also moves on. With four lanes, lane
        // 0 is pressed in frame 0, flicked in frame 4 and released in frame 8.
        if (frame % 3 == 0) {
            runner.RegisterPress(lane, time);
            runner.StartPressLane(lane, time);
        } else if (frame % 3 == 1) {
            runner.FlickLane(lane, time, Velmora::NoteDirection::Up);
        } else {
            runner.ReleasePressLane(lane, time);
            runner.StopPressLane(lane, time);
        }
        runner.Tick(time);
    }
    return 0;
}
