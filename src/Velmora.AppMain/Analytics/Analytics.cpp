/*
 * Translates game events into named analytics events with parameter lists and passes each to the
 * service as it happens, keeping nothing itself. The small helpers decide whether a number travels
 * as text or as an integer. The preference repository is read for the banner event alone.
 */
#include "Velmora.AppMain/Analytics/Analytics.h"

#include <string>
#include <utility>

namespace Velmora::AppMain {

namespace {

Platform::AnalyticsParameter Text(const char* name, std::string value) {
    return {name, std::move(value)};
}

// An id of 42 leaves here as the string "42".
Platform::AnalyticsParameter Text(const char* name, std::int32_t value) {
    return {name, std::to_string(value)};
}

Platform::AnalyticsParameter Integer(const char* name, std::int32_t value) {
    return {name, static_cast<std::int64_t>(value)};
}

}  // namespace

// The parameters hide the members of the same names, so each std::move here takes from the
// parameter.
Analytics::Analytics(std::shared_ptr<Platform::AnalyticsService> service,
                     std::shared_ptr<const IPreferenceRepository> repository)
    : service(std::move(service)), repository(std::move(repository)) {}

void Analytics::LogTapQMBanner() {
    // The language is read at the time of the tap, so a later change of preference shows in the
    // next event.
    service->LogEvent("click_qm_banner", {Text("language", std::string(LanguageName(repository->Language())))});
}

void Analytics::LogPlayStage(std::int32_t mstMusicStageVariantId, std::int32_t mstCharacterVariantId, bool isRetry) {
    // The flag is sent as the capitalised word, "True" for a retry.
    service->LogEvent("play_stage", {Text("mst_music_stage_variant_id", mstMusicStageVariantId),
                                     Text("mst_character_variant_id", mstCharacterVariantId),
                                     Text("is_retry", std::string(isRetry ? "True" : "False"))});
}

void Analytics::LogClearStage(std::int32_t mstMusicStageVariantId, std::int32_t score, std::int32_t scoreRank,
                              std::int32_t maxCombo) {
    // The keys mix two spellings, and each is sent exactly as written here.
    service->LogEvent("clear_stage",
                      {Text("mst_music_stage_variant_id", mstMusicStageVariantId), Integer("score", score),
                       Integer("scoreRank", scoreRank), Integer("maxCombo", maxCombo)});
}

void Analytics::LogUnlockCharacterVariant(std::int32_t mstCharacterVariantId) {
    service->LogEvent("unlock_character_variant", {Text("mst_character_variant_id", mstCharacterVariantId)});
}

void Analytics::LogUnlockMusicStage(std::int32_t mstMusicStageId) {
    service->LogEvent("unlock_music_stage", {Text("mst_music_stage_id", mstMusicStageId)});
}

}  // namespace Velmora::AppMain
