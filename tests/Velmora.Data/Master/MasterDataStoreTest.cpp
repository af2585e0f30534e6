/*
 * Checks how two JSON resources, Masters/MstCharacters and Masters/MstMusicStages, become typed
 * master data. The fixture writes a valid pair into a scratch folder; a test may then overwrite or
 * damage them, and a store built over that folder reads them when LoadWithLanguage is called.
 * Results are compared through the store's lists, or through the text of the std::runtime_error
 * that a refused document raises. The last test leaves the scratch folder aside and loads the
 * resources under the default root, following their references and charts.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "Velmora.Data/Master/LocalResourceDataStore.h"
#include "Velmora.Data/Master/MasterDataStore.h"
#include "Velmora.Data/Score/ScoreRepository.h"
#include "support/FakeDebug.h"
#include "support/ScratchDirectory.h"

namespace Velmora::Data {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A valid document with one record per list, so index 0 is the record that tests read or damage.
// The texts follow the pattern prefix-kind, for example "tw-msg", which lets a test work out the
// expected text from the language prefix alone.
json Characters() {
    return json::parse(R"({
      "Characters": [
        {"id": 1, "flavorTextJP": "jp-flavor", "flavorTextZHTW": "tw-flavor", "flavorTextEN": "en-flavor"}
      ],
      "CharacterVariants": [
        {"id": 1, "mstCharacterId": 1, "nameJP": "jp-name", "nameZHTW": "tw-name", "nameEN": "en-name",
         "imagePath": "img", "cutinAssetPath": "cut", "iconPath": "icon", "activationRequiredExp": 0, "playingPresetId": 2}
      ],
      "CharacterMessages": [
        {"mstCharacterId": 1, "rank": 5, "messageJP": "jp-msg", "messageZHTW": "tw-msg", "messageEN": "en-msg"}
      ],
      "CharacterStageMessages": [
        {"mstCharacterId": 1, "mstStageId": 3, "messageJP": "jp-line", "messageZHTW": "tw-line", "messageEN": "en-line"}
      ],
      "PlayingPresets": [
        {"id": 2, "hpRecovery": 5, "perfectBonus": 2, "assumedScoreRank": 4}
      ]
    })");
}

// The braces build a JSON object, not an array, because each inner pair starts with a string. Only
// the id and the name vary: Stage(3) is named "song 3".
json Stage(int id) {
    return {{"id", id},
            {"name", "song " + std::to_string(id)},
            {"artworkPath", "art"},
            {"artworkThumbnailPath", "thumb"},
            {"previewAudioAssetPath", "preview"},
            {"backgroundAssetPath", "bg"},
            {"requiredUserRank", 0}};
}

// The beat numbers form two ordered spans, 8 to 16 and 20 to 40. The range test breaks them by
// moving an end just before its begin, to 7 and to 19, so changing these numbers means changing
// those cases too.
json Variant(int id, int stage) {
    return {{"id", id},
            {"mstMusicStageId", stage},
            {"difficulty", 1},
            {"difficultyLevel", 7},
            {"audioAssetPath", "audio"},
            {"scoreAssetPath", "chart"},
            {"isFeverExist", true},
            {"feverChanceBeginBeatNumber", 8},
            {"feverChanceEndBeatNumber", 16},
            {"feverBeginBeatNumber", 20},
            {"feverEndBeatNumber", 40}};
}

// Stage 10000 is the last ordinary id, 10001 the first sample; variant 5 has a small id but
// belongs to a sample stage.
json Stages() {
    // Neither list is sorted by id, so a store that sorted its records would fail the order
    // checks. The variants stand in the same order as their stages: 9 belongs to 3, 5 to 10001, 4
    // to 10000 and 2 to 1.
    return {{"MusicStages", {Stage(3), Stage(10001), Stage(10000), Stage(1)}},
            {"MusicStageVariants", {Variant(9, 3), Variant(5, 10001), Variant(4, 10000), Variant(2, 1)}}};
}

// Gives each test its own folder holding a valid pair of documents, which the test may overwrite
// before it loads a store.
class MasterDataStoreTest : public ::testing::Test {
protected:
    // The Masters folder has to exist first, since an ofstream creates a file but not its parent
    // directory.
    void SetUp() override {
        fs::create_directories(root / "Masters");
        Write("Masters/MstCharacters.json", Characters().dump());
        Write("Masters/MstMusicStages.json", Stages().dump());
    }
    // Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end
    // of the statement and a store loaded on the next line sees the full text.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
    // Builds a new, unloaded store at each call; the caller still has to call LoadWithLanguage to
    // fill its lists.
    MasterDataStore Store() { return MasterDataStore(Platform::ResourceFolder(root)); }

    // Reduces a list to its ids in list order, so one comparison checks both which records are
    // present and how they are ordered.
    static std::vector<int> Ids(const auto& list) {
        std::vector<int> ids;
        for (const auto& element : list) {
            ids.push_back(element->Id());
        }
        return ids;
    }

    Testing::ScratchDirectory scratch;
    // Must stay below scratch: members are initialised in declaration order and this one reads
    // scratch.Path().
    fs::path root = scratch.Path();
};

TEST_F(MasterDataStoreTest, ListsAreEmptyUntilLoaded) {
    // SetUp has already written both files, so empty lists show that constructing the store does
    // not load them.
    const auto store = Store();
    EXPECT_TRUE(store.Characters().empty());
    EXPECT_TRUE(store.MusicStages().empty());
}

TEST_F(MasterDataStoreTest, TextsFollowTheLanguage) {
    struct Case {
        Language lang;
        const char* prefix;
    };
    for (const auto& [lang, prefix] :
         {Case{Language::English, "en"}, Case{Language::Japanese, "jp"}, Case{Language::ChineseTraditional, "tw"}}) {
        // A new store per language, so no text from the previous round can satisfy the checks.
        auto store = Store();
        store.LoadWithLanguage(lang);
        const std::string p = prefix;
        EXPECT_EQ(store.LoadedLanguage(), lang);
        EXPECT_EQ(store.Characters().at(0)->FlavorText(), p + "-flavor");
        EXPECT_EQ(store.CharacterVariants().at(0)->Name(), p + "-name");
        EXPECT_EQ(store.CharacterMessages().at(0)->Message(), p + "-msg");
        EXPECT_EQ(store.CharacterStageMessages().at(0)->Message(), p + "-line");
        // Index 0 is stage 3 because the stages keep the order of the document, not the order of
        // their ids.
        EXPECT_EQ(store.MusicStages().at(0)->Name(), "song 3");  // one title for every language
    }
}

// Compares the getters with the literal values in Characters(), Stage() and Variant(). Most
// neighbouring fields hold different values, such as "art" and "thumb" or 8 and 16, so two fields
// swapped while reading would show up here.
TEST_F(MasterDataStoreTest, EveryFieldReachesItsEntity) {
    auto store = Store();
    store.LoadWithLanguage(Language::English);
    const auto& variant = *store.CharacterVariants().at(0);
    EXPECT_EQ(variant.Id(), 1);
    EXPECT_EQ(variant.MstCharacterId(), 1);
    EXPECT_EQ(variant.ImagePath(), "img");
    EXPECT_EQ(variant.IconPath(), "icon");
    EXPECT_EQ(variant.CutinAssetPath(), "cut");
    EXPECT_EQ(variant.ActivationRequiredExp(), 0);
    EXPECT_EQ(variant.PlayingPresetId(), 2);
    const auto& message = *store.CharacterStageMessages().at(0);
    EXPECT_EQ(message.MstCharacterId(), 1);
    EXPECT_EQ(message.MstStageId(), 3);
    EXPECT_EQ(store.CharacterMessages().at(0)->Rank(), 5);
    const auto& preset = *store.PlayingPresets().at(0);
    EXPECT_EQ(preset.Id(), 2);
    EXPECT_EQ(preset.HpRecovery(), 5);
    EXPECT_EQ(preset.PerfectBonus(), 2);
    // The document stores the rank as a number; 4 has to arrive as ScoreRank::S.
    EXPECT_EQ(preset.AssumedScoreRank(), ScoreRank::S);
    const auto& stage = *store.MusicStages().at(0);
    EXPECT_EQ(stage.ArtworkPath(), "art");
    EXPECT_EQ(stage.ArtworkThumbnailPath(), "thumb");
    EXPECT_EQ(stage.PreviewAudioAssetPath(), "preview");
    EXPECT_EQ(stage.BackgroundAssetPath(), "bg");
    EXPECT_EQ(stage.RequiredUserRank(), 0);
    const auto& stageVariant = *store.MusicStageVariants().at(0);
    EXPECT_EQ(stageVariant.MstMusicStageId(), 3);
    // The number 1 in the document has to arrive as GameDifficulty::Wizard; the accepted numbers
    // are 0 to 2.
    EXPECT_EQ(stageVariant.Difficulty(), GameDifficulty::Wizard);
    EXPECT_EQ(stageVariant.DifficultyLevel(), 7);
    EXPECT_EQ(stageVariant.AudioAssetPath(), "audio");
    EXPECT_EQ(stageVariant.ScoreAssetPath(), "chart");
    EXPECT_TRUE(stageVariant.IsFeverExist());
    EXPECT_EQ(stageVariant.FeverChanceBeginBeatNumber(), 8);
    EXPECT_EQ(stageVariant.FeverChanceEndBeatNumber(), 16);
    EXPECT_EQ(stageVariant.FeverBeginBeatNumber(), 20);
}

// Loads one store three times with different debug settings. The lists must hold three, three and
// then four stages, so a reload replaces the earlier records instead of adding to them.
TEST_F(MasterDataStoreTest, SampleStagesOnlyWithTheSwitchAndInResourceOrder) {
    auto store = Store();
    store.LoadWithLanguage(Language::English);
    // With nothing injected the samples are left out. Stage 10000 stays and 10001 goes, which pins
    // the boundary between ordinary and sample ids.
    EXPECT_EQ(Ids(store.MusicStages()), (std::vector{3, 10000, 1}));
    // Variant 5 is dropped because its stage 10001 is a sample; its own id plays no part in the
    // choice.
    EXPECT_EQ(Ids(store.MusicStageVariants()), (std::vector{9, 4, 2}));

    // An injected NoDebug has to behave like no injection at all.
    store.Inject(std::make_shared<NoDebug>());
    store.LoadWithLanguage(Language::English);
    EXPECT_EQ(Ids(store.MusicStages()), (std::vector{3, 10000, 1}));

    auto samples = std::make_shared<Testing::FakeDebug>();
    samples->sampleStages = true;
    store.Inject(samples);
    store.LoadWithLanguage(Language::English);
    // With the switch on, 10001 returns to its place between 3 and 10000 instead of being appended
    // at the end.
    EXPECT_EQ(Ids(store.MusicStages()), (std::vector{3, 10001, 10000, 1}));
    EXPECT_EQ(Ids(store.MusicStageVariants()), (std::vector{9, 5, 4, 2}));
}

// Each broken document must fail with a message naming the resource and the place.
TEST_F(MasterDataStoreTest, BadResourceIsAnErrorNamingIt) {
    struct Case {
        const char* name;
        // Receives both documents by reference and changes one of them in place, before they are
        // written out.
        std::function<void(json& characters, json& stages)> breakIt;
        std::string expected;
    };
    // The expected texts are beginnings of messages, so a case may stop early, as "too big" does
    // after "must be within". Its id 4294967296 is 2 to the power 32 and would become 0 if it were
    // cut to 32 bits before the check. The "missing field" case removes a Chinese name while
    // English is loaded, so the fields of the languages not chosen are checked as well.
    const std::vector<Case> cases = {
        {"missing list", [](json& c, json&) { c.erase("PlayingPresets"); },
         "Masters/MstCharacters: the list \"PlayingPresets\" is missing"},
        {"list of wrong type", [](json&, json& s) { s["MusicStages"] = 3; },
         "Masters/MstMusicStages: \"MusicStages\" must be a list"},
        {"missing field", [](json& c, json&) { c["CharacterVariants"][0].erase("nameZHTW"); },
         "Masters/MstCharacters: CharacterVariants[0].nameZHTW is missing"},
        {"wrong type", [](json&, json& s) { s["MusicStageVariants"][2]["isFeverExist"] = 1; },
         "Masters/MstMusicStages: MusicStageVariants[2].isFeverExist must be true or false"},
        {"not an integer", [](json&, json& s) { s["MusicStages"][1]["id"] = 1.5; },
         "Masters/MstMusicStages: MusicStages[1].id must be an integer"},
        {"out of range", [](json&, json& s) { s["MusicStageVariants"][0]["difficulty"] = 3; },
         "Masters/MstMusicStages: MusicStageVariants[0].difficulty must be within 0 … 2"},
        {"too big", [](json& c, json&) { c["Characters"][0]["id"] = 4294967296LL; },
         "Masters/MstCharacters: Characters[0].id must be within"},
        {"record not an object", [](json& c, json&) { c["CharacterMessages"][0] = "x"; },
         "Masters/MstCharacters: CharacterMessages[0] must be an object"},
        {"not an object", [](json& c, json&) { c = json::array(); },
         "Masters/MstCharacters: the document must be a JSON object"},
    };
    for (const auto& c : cases) {
        // Both documents are rebuilt for each case, so the damage from one case cannot cause the
        // error of the next.
        auto characters = Characters();
        auto stages = Stages();
        c.breakIt(characters, stages);
        Write("Masters/MstCharacters.json", characters.dump());
        Write("Masters/MstMusicStages.json", stages.dump());
        auto store = Store();
        try {
            store.LoadWithLanguage(Language::English);
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::runtime_error& error) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // "starts with" check.
            EXPECT_EQ(std::string(error.what()).rfind(c.expected, 0), 0u) << c.name << ": " << error.what();
        }
    }
}

// Every number has the range its meaning allows; the play rules multiply, negate and add them.
TEST_F(MasterDataStoreTest, NumbersOutsideTheirRangeAreRefused) {
    struct Case {
        const char* list;
        const char* field;
        std::int64_t value;
        std::string expected;  // after "<resource>: <list>[0].<field> "
    };
    // The values sit just outside a limit, such as 0 and 101, or far beyond it. Setting
    // feverBeginBeatNumber to 2147483647 also puts it after its end of 40, yet the range message
    // is expected, so the range of a field is reported ahead of the order of the pair.
    const std::vector<Case> cases = {
        {"PlayingPresets", "perfectBonus", 20000000, "must be within 1 … 10"},
        {"PlayingPresets", "perfectBonus", -1, "must be within 1 … 10"},
        {"PlayingPresets", "perfectBonus", 0, "must be within 1 … 10"},
        {"PlayingPresets", "hpRecovery", -2147483648LL, "must be within 0 … 100"},
        {"PlayingPresets", "hpRecovery", 101, "must be within 0 … 100"},
        {"PlayingPresets", "id", 0, "must be within 1 … 2147483647"},
        {"CharacterVariants", "activationRequiredExp", -1, "must be within 0 … 2147483647"},
        {"CharacterVariants", "playingPresetId", -3, "must be within 1 … 2147483647"},
        {"CharacterMessages", "mstCharacterId", 0, "must be within 1 … 2147483647"},
        {"CharacterStageMessages", "mstStageId", 0, "must be within 1 … 2147483647"},
        {"MusicStages", "id", -1, "must be within 1 … 2147483647"},
        {"MusicStages", "requiredUserRank", -1, "must be within 0 … 2147483647"},
        {"MusicStageVariants", "mstMusicStageId", 0, "must be within 1 … 2147483647"},
        {"MusicStageVariants", "difficultyLevel", 100, "must be within 0 … 99"},
        {"MusicStageVariants", "feverBeginBeatNumber", 2147483647, "must be within 0 … 1000000"},
        {"MusicStageVariants", "feverChanceBeginBeatNumber", -1, "must be within 0 … 1000000"},
        {"MusicStageVariants", "feverChanceEndBeatNumber", 7, "must not be before feverChanceBeginBeatNumber (8)"},
        {"MusicStageVariants", "feverEndBeatNumber", 19, "must not be before feverBeginBeatNumber (20)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{}.{} = {}", c.list, c.field, c.value));
        auto characters = Characters();
        auto stages = Stages();
        // The list name decides which document to change: "PlayingPresets" is a key of the
        // characters document, while "MusicStages" is not and so selects the other one.
        auto& document = characters.contains(c.list) ? characters : stages;
        document[c.list][0][c.field] = c.value;
        Write("Masters/MstCharacters.json", characters.dump());
        Write("Masters/MstMusicStages.json", stages.dump());
        auto store = Store();
        // The call is wrapped in a lambda because ThrowsMessage has to run it itself to catch the
        // exception. For the first case the message must end with ":
        // PlayingPresets[0].perfectBonus must be within 1 … 10".
        EXPECT_THAT([&] { store.LoadWithLanguage(Language::English); },
                    ::testing::ThrowsMessage<std::runtime_error>(
                        ::testing::EndsWith(fmt::format(": {}[0].{} {}", c.list, c.field, c.expected))));
    }
}

TEST_F(MasterDataStoreTest, MissingOrUnparsableResourceIsAnErrorNamingIt) {
    auto store = Store();
    store.LoadWithLanguage(Language::Japanese);
    // Cut off inside the list, so the text cannot be parsed. Only this file changes; the
    // characters document is still valid.
    Write("Masters/MstMusicStages.json", "{\"MusicStages\": [");
    try {
        store.LoadWithLanguage(Language::English);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Masters/MstMusicStages: not valid JSON", 0), 0u) << error.what();
    }
    // A failed load leaves the earlier lists and language in place.
    EXPECT_EQ(store.LoadedLanguage(), Language::Japanese);
    // Three and not four, because the earlier load had already left out the sample stage 10001.
    EXPECT_EQ(store.MusicStages().size(), 3u);

    // The stages file is still the truncated one, yet the error must name MstCharacters, so a
    // missing characters document is reported ahead of a broken stages document.
    fs::remove(root / "Masters/MstCharacters.json");
    try {
        store.LoadWithLanguage(Language::English);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "not found : Masters/MstCharacters");
    }
}

TEST_F(MasterDataStoreTest, ADocumentFollowedByANulByteIsRefused) {
    // The text before the NUL byte is a complete, valid document, so a parser that stopped at the
    // NUL would accept it and ignore the rest. The byte is added as a std::string of length 1
    // because a plain "\0" literal would be appended as empty text.
    Write("Masters/MstMusicStages.json", Stages().dump() + std::string(1, '\0') + R"({"MusicStages": []})");
    auto store = Store();
    EXPECT_THAT(
        [&] { store.LoadWithLanguage(Language::English); },
        ::testing::ThrowsMessage<std::runtime_error>(::testing::AllOf(
            ::testing::StartsWith("Masters/MstMusicStages: not valid JSON"), ::testing::HasSubstr("NUL byte"))));
}

// The content that ships must be consistent: every reference resolves and every chart plays.
TEST(ShippedMasterDataTest, LoadsAndEveryVariantHasAPlayableChart) {
    const auto resources = Platform::ResourceFolder::DefaultRoot();
    MasterDataStore store{Platform::ResourceFolder(resources)};
    store.LoadWithLanguage(Language::English);
    // Without these two checks empty lists would let the loops below pass without testing
    // anything.
    ASSERT_FALSE(store.CharacterVariants().empty());
    ASSERT_FALSE(store.MusicStageVariants().empty());
    ScoreRepository charts{ScoreDataStore(Platform::ResourceFolder(resources)), MusicScoreTranslator()};
    // No debug object is injected, so sample stages and their variants are not in these lists and
    // their charts are not examined.
    for (const auto& variant : store.MusicStageVariants()) {
        const auto chart = charts.Create(variant->ScoreAssetPath());
        EXPECT_EQ(chart->Lanes().size(), 6u) << variant->ScoreAssetPath();
        EXPECT_FALSE(chart->LongNotes().empty()) << variant->ScoreAssetPath();
        // FirstWithId gives null when no record has the id, which here would mean a variant
        // pointing to a stage that is not in the list. The variant id is printed to find the
        // record.
        EXPECT_NE(FirstWithId(store.MusicStages(), variant->MstMusicStageId()), nullptr) << variant->Id();
    }
    for (const auto& variant : store.CharacterVariants()) {
        EXPECT_NE(FirstWithId(store.PlayingPresets(), variant->PlayingPresetId()), nullptr) << variant->Id();
        EXPECT_NE(FirstWithId(store.Characters(), variant->MstCharacterId()), nullptr) << variant->Id();
    }
}

}  // namespace
}  // namespace Velmora::Data
