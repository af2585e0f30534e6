/*
 * Checks how PreferenceRepository turns loosely typed stored values into settings. Tests write
 * through the repository and look at the raw store, or put raw values into the store and read them
 * through the repository, which covers defaults, limits and wrong types. The language has a second
 * source, a function reporting the device language, which counts while no language is stored.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Velmora.Data/Repositories/PreferenceRepository.h"
#include "support/ScratchDirectory.h"

namespace Velmora::Data {
namespace {

namespace fs = std::filesystem;

class PreferenceRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { store = std::make_shared<Platform::PreferenceStore>(dir); }

    PreferenceRepository Repository() {
        // The lambda captures the fixture and not a copy of the language, so changing device
        // affects a repository that already exists.
        return PreferenceRepository(store, [this] { return device; });
    }

    Testing::ScratchDirectory scratch;
    fs::path dir = scratch.Path() / "config";  // not there until something is written
    std::shared_ptr<Platform::PreferenceStore> store;
    Platform::SystemLanguage device = Platform::SystemLanguage::English;
};

// These defaults are also the values that a wrongly typed entry must give in the last test.
TEST_F(PreferenceRepositoryTest, DefaultsWhenNothingIsStored) {
    const auto repository = Repository();
    EXPECT_EQ(repository.Language(), Language::English);
    EXPECT_EQ(repository.NotesSpeedLevel(), 5.0f);
    EXPECT_EQ(repository.TapLogicOffset(), 0.0f);
    EXPECT_EQ(repository.TapSE_Volume(), 1.0f);
    EXPECT_TRUE(repository.CutInEnabled());
    EXPECT_FALSE(fs::exists(dir));  // reading writes nothing
}

TEST_F(PreferenceRepositoryTest, DeviceLanguageDecidesUntilOneIsStored) {
    const auto repository = Repository();
    const std::pair<Platform::SystemLanguage, Language> cases[] = {
        {Platform::SystemLanguage::Japanese, Language::Japanese},
        {Platform::SystemLanguage::ChineseTraditional, Language::ChineseTraditional},
        {Platform::SystemLanguage::English, Language::English},
        {Platform::SystemLanguage::Other, Language::English},
    };
    for (const auto& [system, expected] : cases) {
        device = system;
        EXPECT_EQ(repository.Language(), expected);
    }
    // Asking for the language must not store the answer, or the first device language would stay
    // fixed from then on.
    EXPECT_FALSE(store->HasKey(PreferenceRepository::LanguageKey));

    device = Platform::SystemLanguage::Japanese;
    store->SetString(PreferenceRepository::LanguageKey, "");  // empty counts as absent
    EXPECT_EQ(repository.Language(), Language::Japanese);
}

TEST_F(PreferenceRepositoryTest, StoredLanguageTexts) {
    // Japanese on purpose: a stored text that is not recognised must give English, so falling back
    // to the device language would be noticed.
    device = Platform::SystemLanguage::Japanese;
    // Names must match exactly, including case and spaces. The numbers "1" and "2" are accepted as
    // well, but "1x" is not read as 1.
    const std::pair<const char*, Language> cases[] = {
        {"English", Language::English},
        {"Japanese", Language::Japanese},
        {"ChineseTraditional", Language::ChineseTraditional},
        {"1", Language::Japanese},
        {"2", Language::ChineseTraditional},
        {"japanese", Language::English},
        {"French", Language::English},
        {"3", Language::English},
        {"-1", Language::English},
        {"1x", Language::English},
        {" Japanese", Language::English},
    };
    auto repository = Repository();
    for (const auto& [text, expected] : cases) {
        store->SetString(PreferenceRepository::LanguageKey, text);
        EXPECT_EQ(repository.Language(), expected) << text;
    }
    // The text "1" meant Japanese above, but the integer 1 gives English, so the type of the
    // stored value matters.
    store->SetInt(PreferenceRepository::LanguageKey, 1);  // not text at all
    EXPECT_EQ(repository.Language(), Language::English);

    // The setter writes the name, not the number form that reading also accepts.
    repository.SetLanguage(Language::ChineseTraditional);
    EXPECT_EQ(store->GetString(PreferenceRepository::LanguageKey), "ChineseTraditional");
}

TEST_F(PreferenceRepositoryTest, VolumeIsClampedOnReadAndWrite) {
    auto repository = Repository();
    repository.SetTapSE_Volume(1.5f);
    EXPECT_EQ(store->GetFloat(PreferenceRepository::TapSEVolumeKey), 1.0f);
    repository.SetTapSE_Volume(0.25f);
    EXPECT_EQ(repository.TapSE_Volume(), 0.25f);
    // Goes around the setter to store a value it would have clamped; reading has to bring -0.2 to
    // 0 and, below, 7 to 1.
    store->SetFloat(PreferenceRepository::TapSEVolumeKey, -0.2f);
    EXPECT_EQ(repository.TapSE_Volume(), 0.0f);
    store->SetFloat(PreferenceRepository::TapSEVolumeKey, 7.0f);
    EXPECT_EQ(repository.TapSE_Volume(), 1.0f);
}

TEST_F(PreferenceRepositoryTest, CutInIsOnOnlyForOne) {
    auto repository = Repository();
    // The values 2 and -1 show that this is a comparison with 1 and not a test for non-zero.
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, expected] : cases) {
        store->SetInt(PreferenceRepository::CutInEnabledKey, stored);
        EXPECT_EQ(repository.CutInEnabled(), expected) << stored;
    }
    repository.SetCutInEnabled(true);
    EXPECT_EQ(store->GetInt(PreferenceRepository::CutInEnabledKey), 1);
    repository.SetCutInEnabled(false);
    EXPECT_EQ(store->GetInt(PreferenceRepository::CutInEnabledKey), 0);
}

TEST_F(PreferenceRepositoryTest, SpeedAndOffsetAreStoredUnclampedAndSurviveAReopen) {
    {
        auto repository = Repository();
        repository.SetNotesSpeedLevel(0.5f);  // only the screen keeps it within 1 … 11
        repository.SetTapLogicOffset(-45.5f);
        repository.SetLanguage(Language::Japanese);
    }
    // Opens a second store on the same directory while the fixture's store still exists, so the
    // values must already be on disk. The device reports English here, so the Japanese expected
    // below can come only from the stored setting.
    const PreferenceRepository repository(std::make_shared<Platform::PreferenceStore>(dir),
                                          [] { return Platform::SystemLanguage::English; });
    EXPECT_EQ(repository.NotesSpeedLevel(), 0.5f);
    EXPECT_EQ(repository.TapLogicOffset(), -45.5f);
    EXPECT_EQ(repository.Language(), Language::Japanese);
}

TEST_F(PreferenceRepositoryTest, ValuesOfTheWrongTypeReadAsDefaults) {
    store->SetString(PreferenceRepository::NotesSpeedKey, "fast");
    store->SetString(PreferenceRepository::TapOffsetKey, "late");
    // The integer 0 and, on the next line, the float 0 would mean silent and off if they were
    // converted. The expected 1 and true show that a number of the other type is ignored.
    store->SetInt(PreferenceRepository::TapSEVolumeKey, 0);
    store->SetFloat(PreferenceRepository::CutInEnabledKey, 0.0f);
    const auto repository = Repository();
    EXPECT_EQ(repository.NotesSpeedLevel(), 5.0f);
    EXPECT_EQ(repository.TapLogicOffset(), 0.0f);
    EXPECT_EQ(repository.TapSE_Volume(), 1.0f);
    EXPECT_TRUE(repository.CutInEnabled());
}

}  // namespace
}  // namespace Velmora::Data
