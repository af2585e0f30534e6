// What the game ships for this folder: every localised text the code reads, in each language,
// and the sprite and view repositories.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "AssetsHarness.h"
#include "Platform/Localization/LocalizationTable.h"
#include "UIKit/UIViewBundle.h"
#include "UIKit/UIViewRepository.h"

namespace AssetsTests {
namespace {

std::filesystem::path ShippedResources() {
    // VELMORA_RESOURCES must name the shipped folder; a path cannot be made from the null that an
    // unset variable gives.
    return std::getenv("VELMORA_RESOURCES");
}

// The keys read through the game's code that the source shows only as values handed on
// (alert titles, buttons, links): the table of what each screen asks for.
const std::set<std::string> kKeysOfTheScreens = {
    "common_ok",                       // alerts and terms
    "common_cancel",                   // alerts
    "common_agree",                    // terms of use
    "common_decline",                  // terms of use
    "common_error_title",              // unhandled-error alert
    "common_error_body",               // unhandled-error alert
    "common_exit_title",               // quit confirmation
    "common_exit_body",                // quit confirmation
    "app_attention_title",             // attention notice
    "app_attention_body",              // attention notice
    "quillmoor_launch_title",          // sister-game confirmation
    "quillmoor_launch_body",           // sister-game confirmation
    "quillmoor_url_scheme",            // sister-game links
    "quillmoor_store_url_android",     // sister-game links
    "quillmoor_store_url_ios",         // sister-game links
    "settings_change_language_title",  // language change confirmation
    "settings_change_language_body",   // language change confirmation
    "result_character_change_title",   // character change after a play
    "result_character_change_body",    // character change after a play
    "character_tutorial_message",      // first character select
    "terms_of_use_url",                // resource path of the terms text
    "privacy_policy_url",              // privacy policy address
};

// Texts and assets stay apart because they are looked up by different calls of the table and sit
// in different parts of its JSON.
struct ReadKeys {
    std::set<std::string> texts;
    std::set<std::string> assets;
};

bool IsNamePart(char c) {
    // The cast matters for bytes of UTF-8 text: where char is signed they are negative, and
    // isalnum is undefined for such values.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Every literal key handed to Loc or LocalizeHelper in `source`: "Loc::Get(\"key\"",
// "LocalizeHelper::Format(\"key\", …", "Loc::Asset<T>(\"key\"" and the like, spaces allowed.
ReadKeys KeysReadIn(const std::string& source) {
    ReadKeys keys;
    // The cursor that both lambdas move. The outer loop keeps its own position in start, so an
    // attempt that fails halfway is simply dropped and the scan goes on at the next character.
    std::size_t at = 0;
    auto skipSpaces = [&] {
        while (at < source.size() && std::isspace(static_cast<unsigned char>(source[at])) != 0) ++at;
    };
    auto take = [&](std::string_view word) {
        // Near the end of the source the remainder is shorter than the word, which compares as
        // unequal. The cursor moves only on a match.
        if (source.compare(at, word.size(), word) != 0) return false;
        at += word.size();
        return true;
    };
    for (std::size_t start = 0; start < source.size(); ++start) {
        // A name character before the L means it sits inside a longer identifier, as in "MyLoc",
        // which is not the class looked for.
        if ((start > 0 && IsNamePart(source[start - 1])) || (source[start] != 'L')) continue;
        at = start;
        // The longer name has to be tried first. "Loc" also begins "LocalizeHelper", and taking it
        // would leave the cursor at "alizeHelper", where the "::" test fails.
        if (!take("LocalizeHelper") && !take("Loc")) continue;
        skipSpaces();
        if (!take("::")) continue;
        skipSpaces();
        const std::size_t nameStart = at;
        while (at < source.size() && IsNamePart(source[at])) ++at;
        const std::string name = source.substr(nameStart, at - nameStart);
        // Get and Format read texts, and the three asset calls read assets. Another member name
        // after the "::" is passed over.
        const bool text = name == "Get" || name == "Format";
        if (!text && name != "Asset" && name != "GetAsset" && name != "GetAssetPath") continue;
        skipSpaces();
        if (at < source.size() && source[at] == '<') {
            // The type is taken to end at the first '>', which fits a plain one such as
            // UIKit::Sprite. Without a '>' in the rest of the source the scan of it ends.
            at = source.find('>', at);
            if (at == std::string::npos) break;
            ++at;
            skipSpaces();
        }
        if (!take("(")) continue;
        skipSpaces();
        if (!take("\"")) continue;
        // The key runs to the next quote, so keys are taken to hold no escaped quotes.
        const std::size_t end = source.find('"', at);
        if (end == std::string::npos) break;
        (text ? keys.texts : keys.assets).insert(source.substr(at, end - at));
    }
    return keys;
}

ReadKeys KeysReadBySourceTree(const std::filesystem::path& root) {
    ReadKeys all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        // Only .cpp and .h files are read; folders met on the way down are skipped here, though
        // the iterator still enters them.
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        auto found = KeysReadIn(text.str());
        // merge moves over the keys not yet known; those already in the total stay behind in found
        // and go with it.
        all.texts.merge(found.texts);
        all.assets.merge(found.assets);
    }
    return all;
}

// Reads the raw JSON of one language, because comparing whole key sets needs the keys listed, not
// looked up one by one. A file that is not valid JSON throws and so fails the test.
nlohmann::json Table(const std::string& language) {
    return nlohmann::json::parse(Platform::ResourceFolder(ShippedResources()).ReadText("Localization/" + language));
}

// "{0}", "{1}" … of a text, each once.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    // Takes a brace pair whose first inner character is a digit, so "{}" and "{name}" are left
    // out. "{0} of {1}" gives "{0}" and "{1}". The result is a set, so a translation may turn the
    // order round or repeat a number and still compare equal.
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close != std::string::npos && close > open + 1 &&
            std::isdigit(static_cast<unsigned char>(text[open + 1])) != 0) {
            found.insert(text.substr(open, close - open + 1));
        }
    }
    return found;
}

TEST(ShippedTexts, TheScanFindsEveryFormOfReadingAKey) {
    // The sample covers spaces after the bracket, a template argument and both classes. Its last
    // call is ignored for want of a quote, not for the comment beside it: the scan does not tell
    // comments from code.
    const auto keys = KeysReadIn(R"(
        title->SetText(Loc::Get("home_title"));
        body = LocalizeHelper::Format( "score_line", score, total);
        auto logo = Loc::Asset<UIKit::Sprite>("title_logo");
        auto art = LocalizeHelper::GetAsset<UIKit::Sprite>("banner_art");
        Loc::Get(key);  // not a literal: the screens' table covers it
    )");
    EXPECT_EQ(keys.texts, (std::set<std::string>{"home_title", "score_line"}));
    EXPECT_EQ(keys.assets, (std::set<std::string>{"title_logo", "banner_art"}));
}

TEST(ShippedTexts, EveryLanguageHasEveryKeyTheCodeReads) {
    // The source tree is expected as "src" beside the folder that VELMORA_TEST_DATA names.
    auto keys = KeysReadBySourceTree(std::filesystem::path(std::getenv("VELMORA_TEST_DATA")).parent_path() / "src");
    keys.texts.insert(kKeysOfTheScreens.begin(), kKeysOfTheScreens.end());
    Platform::LocalizationTable table{Platform::ResourceFolder(ShippedResources())};
    for (const auto& language : Platform::LocalizationTable::LanguageNames()) {
        SCOPED_TRACE(language);
        table.SetLanguage(language);
        for (const auto& key : keys.texts) {
            EXPECT_TRUE(table.Has(key)) << key;
            // A key that is present with an empty text would pass Has, so the text itself is
            // checked too.
            EXPECT_FALSE(table.Get(key).empty()) << key;
        }
        for (const auto& key : keys.assets) {
            EXPECT_TRUE(table.GetAsset(key).has_value()) << key;
        }
    }
}

// English is the reference: a key only some languages have is a forgotten translation, and a
// translation that lost a placeholder drops the number it should show.
TEST(ShippedTexts, EveryLanguageHasTheSameKeysWithTheSamePlaceholders) {
    const auto english = Table("English");
    for (const char* language : {"Japanese", "ChineseTraditional"}) {
        SCOPED_TRACE(language);
        const auto other = Table(language);
        for (const char* part : {"texts", "assets"}) {
            std::set<std::string> englishKeys, otherKeys;
            for (const auto& item : english.at(part).items()) englishKeys.insert(item.key());
            for (const auto& item : other.at(part).items()) otherKeys.insert(item.key());
            // Comparing the sets both ways catches a key missing from the translation as well as
            // one that English lacks.
            EXPECT_EQ(otherKeys, englishKeys) << part;
        }
        for (const auto& item : english.at("texts").items()) {
            // A missing key was already reported by the comparison above, and at() would throw on
            // it and hide the remaining differences.
            if (other.at("texts").contains(item.key())) {
                EXPECT_EQ(Placeholders(other.at("texts").at(item.key())), Placeholders(item.value())) << item.key();
            }
        }
    }
}

class ShippedRepositories : public AssetsTest {
public:
    // Host, loader and manager all read the shipped folder instead of the fixtures.
    ShippedRepositories() : AssetsTest(ShippedResources()) {}
};

TEST_F(ShippedRepositories, EveryNamedUISpriteLoadsAndNamesAreUnique) {
    const auto* asset = assets_.GetObjectTemplate(Velmora::Presentation::UISpriteRepository::DefaultResourcePath);
    ASSERT_NE(asset, nullptr);
    const auto* repository = asset->GetComponent<Velmora::Presentation::UISpriteRepository>();
    ASSERT_NE(repository, nullptr);
    EXPECT_FALSE(repository->sprites.empty());
    std::map<std::string, int> names;
    for (const auto& path : repository->sprites) {
        SCOPED_TRACE(path);
        // This sprite is made just to ask for its name, so that the test follows the same rule
        // from path to name as the kit does.
        const auto name = std::string(UIKit::Sprite(path, nullptr).Name());
        // A new entry starts at 0, so the first sprite of a name counts 1 and a second one counts
        // 2 and fails.
        EXPECT_EQ(++names[name], 1) << "a second sprite named " << name << " could never be found";
        const auto sprite = Velmora::Presentation::UISpriteBundle::Main().Find(name);
        ASSERT_NE(sprite, nullptr);
        // The bundle must lead back to the very path listed, and the width shows that a real
        // picture stands behind it.
        EXPECT_EQ(sprite->Path(), path);
        EXPECT_GT(sprite->Width(), 0);
    }
    // The fixture has been listening since it was built, so this covers loading the repository as
    // well as finding its sprites.
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(ShippedRepositories, EveryViewOfTheViewRepositoryIsAViewFoundByItsName) {
    const auto* asset = assets_.GetObjectTemplate(UIKit::UIViewRepository::DefaultResourcePath);
    ASSERT_NE(asset, nullptr);
    const auto* repository = asset->GetComponent<UIKit::UIViewRepository>();
    ASSERT_NE(repository, nullptr);
    std::map<std::string, int> names;
    for (const UIKit::UIComponent* view : repository->Components()) {
        // Stops at an empty slot of the repository, since the next line reads the view's owner.
        ASSERT_NE(view, nullptr);
        const std::string& name = view->Owner().Name();
        SCOPED_TRACE(name);
        EXPECT_EQ(++names[name], 1) << "a second view of one name is never found";
        // Compares pointers: the bundle must find this component itself, not another view that
        // shares its name. The next check makes a copy of it, which needs the template to be
        // complete.
        EXPECT_EQ(UIKit::UIViewBundle::Main().FindView(name), view);
        EXPECT_NE(UIKit::UIViewBundle::Main().InstantiateView(name), nullptr);
    }
    EXPECT_TRUE(warnings_.empty());
}

}  // namespace
}  // namespace AssetsTests
