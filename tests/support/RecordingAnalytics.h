/*
 * Keeps analytics calls as lines of text in the order they were made, so a test can compare a
 * whole sequence of events at once. Each override writes the event name and then its arguments,
 * separated by single spaces. The list is never cleared here, so events add up over the life of
 * the object.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Velmora.Domain/Analytics/IAnalytics.h"

namespace Velmora::Testing {

// Each event as its name and parameter values, the way the analytics service gets them.
struct RecordingAnalytics final : IAnalytics {
    void LogTapQMBanner() override { events.push_back("click_qm_banner"); }
    // Variant 11 with character 1 on a first try gives "play_stage 11 1 False"; the flag is a
    // capitalised word, and expected texts must match it.
    void LogPlayStage(std::int32_t variant, std::int32_t character, bool isRetry) override {
        events.push_back("play_stage " + std::to_string(variant) + " " + std::to_string(character) +
                         (isRetry ? " True" : " False"));
    }
    void LogClearStage(std::int32_t variant, std::int32_t score, std::int32_t rank, std::int32_t combo) override {
        events.push_back("clear_stage " + std::to_string(variant) + " " + std::to_string(score) + " " +
                         std::to_string(rank) + " " + std::to_string(combo));
    }
    void LogUnlockCharacterVariant(std::int32_t id) override {
        events.push_back("unlock_character_variant " + std::to_string(id));
    }
    void LogUnlockMusicStage(std::int32_t id) override { events.push_back("unlock_music_stage " + std::to_string(id)); }
    std::vector<std::string> events;
};

}  // namespace Velmora::Testing
