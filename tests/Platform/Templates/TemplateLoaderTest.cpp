/*
 * Builds object trees and settings assets from small JSON files in a scratch folder and checks the
 * result or the exact error. The fixture registers four test types and writes two shared
 * templates; a test adds its own files, makes a loader and then calls Instantiate, Parse or
 * LoadSettings. The later tests cover the limits on nesting depth and object count, including
 * templates that the loader has already read. Failures are expected as TemplateError, with a
 * message that leads from the outermost file to the faulty place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "Platform/Scene/RectTransform.h"
#include "Platform/Templates/TemplateLoader.h"
#include "support/ScratchDirectory.h"

namespace {

using Platform::GameObject;
using Platform::TemplateError;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A component with plain values, and the type that the reference fields of Button and Group look
// for. A template that leaves out "size" keeps the 12 set here.
class Label : public Platform::Reflected<Label, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "Label";
    static void DescribeFields(Platform::FieldTable<Label>& t) {
        t.Field("text", &Label::text);
        t.Field("size", &Label::size);
    }
    std::string text;
    float size = 12;
};

// Holds both kinds of reference. In JSON each is a path: label needs a Label on the object found
// there, while target takes the object itself.
class Button : public Platform::Reflected<Button, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "Button";
    static void DescribeFields(Platform::FieldTable<Button>& t) {
        t.Field("label", &Button::label);
        t.Field("target", &Button::target);
    }
    Label* label = nullptr;
    GameObject* target = nullptr;
};

// The list form of Button's references: a JSON array of paths fills each vector.
class Group : public Platform::Reflected<Group, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "Group";
    static void DescribeFields(Platform::FieldTable<Group>& t) {
        t.Field("labels", &Group::labels);
        t.Field("objects", &Group::objects);
    }
    std::vector<Label*> labels;
    std::vector<GameObject*> objects;
};

// A settings asset rather than a component, so it is loaded through LoadSettings and belongs to no
// object.
class Windows : public Platform::Reflected<Windows, Platform::SettingsAsset> {
public:
    static constexpr std::string_view TypeName = "Windows";
    static void DescribeFields(Platform::FieldTable<Windows>& t) {
        t.Field("perfect", &Windows::perfect);
        t.Field("great", &Windows::great);
    }
    float perfect = 0;
    float great = 0;
};

// SetUp fills the registry and writes the shared templates before a test body runs. The member
// order matters: root is initialised from scratch, so scratch must be declared first.
class TemplateLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "UI");
        Platform::RegisterSceneTypes(registry);
        registry.Register<Label>();
        registry.Register<Button>();
        registry.Register<Windows>();
        registry.Register<Group>();
        // This template gives no name, so its object is called after the last part of its path,
        // "Label". The nesting test finds it by that name.
        Write("UI/Label", R"({"rect": {"sizeDelta": [80, 20]}, "components": [{"type": "Label", "text": "?"}]})");
        // Reference paths start at the object that carries the component: "Caption" is its child,
        // and the empty path is the object itself.
        Write("UI/Button", R"({
            "name": "Button",
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Button", "label": "Caption", "target": ""}],
            "children": [{"name": "Caption", "rect": {}, "components": [{"type": "Label", "text": "OK", "size": 24}]}]
        })");
    }
    // Takes the path without its extension, as Instantiate does. The stream closes at the end of
    // the statement, so the file is complete before a loader reads it. The folder must already
    // exist, which is why SetUp creates UI.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / (path + ".json")) << text; }
    // Gives a new loader on each call, so a test decides for itself whether several loads share
    // one.
    Platform::TemplateLoader Loader() { return Platform::TemplateLoader(Platform::ResourceFolder(root), registry); }

    Velmora::Testing::ScratchDirectory scratch;
    std::filesystem::path root = scratch.Path();
    Platform::TypeRegistry registry;
};

TEST_F(TemplateLoaderTest, BuildsTheTreeSetsFieldsAndResolvesReferences) {
    auto loader = Loader();
    const auto button = loader.Instantiate("UI/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Name(), "Button");
    ASSERT_NE(button->GetRectTransform(), nullptr);
    EXPECT_EQ(button->GetRectTransform()->AnchorMax(), glm::vec2(1, 1));
    auto* caption = button->Find("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<Label>()->text, "OK");
    EXPECT_FLOAT_EQ(caption->GetComponent<Label>()->size, 24);
    auto* component = button->GetComponent<Button>();
    // Compares addresses: the reference must point at the Label inside this very tree, not at an
    // equal one elsewhere.
    EXPECT_EQ(component->label, caption->GetComponent<Label>());
    EXPECT_EQ(component->target, button.get());
}

TEST_F(TemplateLoaderTest, EachInstanceIsAFreshCopy) {
    auto loader = Loader();
    const auto first = loader.Instantiate("UI/Button");
    // Writes into the first instance while it stays alive. If Instantiate handed out a shared
    // tree, the second instance would read "changed".
    first->Find("Caption")->GetComponent<Label>()->text = "changed";
    const auto second = loader.Instantiate("UI/Button");
    EXPECT_EQ(second->Find("Caption")->GetComponent<Label>()->text, "OK");
    // A plain copy of the pointer would still lead into another tree; the reference has to be
    // moved to the second instance's own Caption.
    EXPECT_EQ(second->GetComponent<Button>()->label, second->Find("Caption")->GetComponent<Label>());
}

TEST_F(TemplateLoaderTest, NestedTemplatesAreCopiedWithOverrides) {
    // The label path "OK/Caption" reaches into a nested template and uses the name given where it
    // is nested, not the template's own name "Button". It can therefore resolve only once the
    // children exist under their final names.
    Write("UI/Dialog", R"({
        "rect": {"sizeDelta": [300, 200]},
        "components": [{"type": "Button", "label": "OK/Caption"}],
        "children": [
            {"template": "UI/Button", "name": "OK", "rect": {"anchorMax": [0.5, 1]}},
            {"template": "UI/Label", "active": false}
        ]
    })");
    auto loader = Loader();
    const auto dialog = loader.Instantiate("UI/Dialog");
    // Without a "name" key the root is named after its file: "UI/Dialog" gives "Dialog".
    EXPECT_EQ(dialog->Name(), "Dialog");
    auto* ok = dialog->Find("OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetRectTransform()->AnchorMax(), glm::vec2(0.5F, 1));
    EXPECT_EQ(ok->GetRectTransform()->AnchorMin(), glm::vec2(0, 0));  // kept from the nested template
    EXPECT_EQ(ok->GetComponent<Button>()->target, ok);                // its own reference, remapped
    EXPECT_EQ(dialog->GetComponent<Button>()->label, dialog->Find("OK/Caption")->GetComponent<Label>());
    ASSERT_NE(dialog->Find("Label"), nullptr);
    EXPECT_FALSE(dialog->Find("Label")->ActiveSelf());
}

TEST_F(TemplateLoaderTest, ErrorsNameTheFileAndThePath) {
    // The message need only be part of the error text. Each text is parsed under the file name
    // Bad.json, so an unnamed root appears as "Bad" and its child A as "Bad/A"; a root with a name
    // of its own gives "Root/A/B".
    struct Row {
        const char* name;
        const char* text;
        const char* message;
    };
    const Row rows[] = {
        {"bad json", R"({"name": )", "Bad.json: not valid JSON"},
        {"number too large to hold", R"({"name": 1e99999})", "Bad.json: not valid JSON"},
        {"unknown type", R"({"children": [{"name": "A", "components": [{"type": "Labl"}]}]})",
         "Bad.json: Bad/A: unknown component type \"Labl\""},
        {"unknown field", R"({"components": [{"type": "Label", "txt": "x"}]})",
         "Bad.json: Bad: Label: unknown field \"txt\" of Label"},
        {"wrong value", R"({"name": "Root", "children": [{"name": "A", "children": [{"name": "B",
            "components": [{"type": "Label", "size": "big"}]}]}]})",
         "Bad.json: Root/A/B: Label: field \"size\": expected a number, got string \"big\""},
        {"broken reference", R"({"components": [{"type": "Button", "label": "Nowhere"}]})",
         "Bad.json: Bad: Button: field \"label\": no object at \"Nowhere\""},
        {"reference of the wrong type", R"({"components": [{"type": "Button", "label": "Plain"}],
            "children": [{"name": "Plain"}]})",
         "Bad.json: Bad: Button: field \"label\": the object at \"Plain\" has no Label"},
        {"unknown key", R"({"nmae": "x"})", "Bad.json: Bad: unknown key \"nmae\""},
        {"rect field", R"({"rect": {"pivot": [1]}})", "Bad.json: Bad: rect: field \"pivot\": expected an array of 2"},
        {"transform as component", R"({"components": [{"type": "RectTransform"}]})", "not as a component"},
        {"rect on a 3D template", R"({"children": [{"template": "UI/Plain3D", "rect": {}}]})", "not a UI object"},
        {"missing nested template", R"({"children": [{"name": "X", "template": "UI/Missing"}]})",
         "Bad.json: Bad/X: not found : UI/Missing"},
        {"nested template leaving the folder", R"({"children": [{"template": "../secret"}]})",
         "leaves the resources folder"},
        {"error inside a nested template", R"({"children": [{"name": "Slot", "template": "UI/Broken"}]})",
         "Bad.json: Bad/Slot: UI/Broken.json: Broken: unknown key \"oops\""},
        {"template including itself", R"({"children": [{"template": "UI/Loop"}]})",
         "templates include each other: UI/Loop -> UI/Loop2 -> UI/Loop"},
        {"children not an array", R"({"children": {}})", "\"children\" must be an array"},
    };
    // These files serve the rows that nest them. Plain3D has no "rect", so overriding one is an
    // error. Broken fails in its own file, and the message must then name both files. Loop and
    // Loop2 include each other.
    Write("UI/Plain3D", "{}");
    Write("UI/Broken", R"({"oops": 1})");
    Write("UI/Loop", R"({"children": [{"template": "UI/Loop2"}]})");
    Write("UI/Loop2", R"({"children": [{"template": "UI/Loop"}]})");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto loader = Loader();
        try {
            (void)loader.Parse(row.text, "Bad.json");
            // Records the failure without leaving the loop, so the remaining rows still run.
            // Another exception type is not caught here and fails the test as a whole.
            ADD_FAILURE() << "no error";
        } catch (const TemplateError& error) {
            EXPECT_THAT(error.what(), HasSubstr(row.message));
        }
    }
}

TEST_F(TemplateLoaderTest, ReferenceListsResolveInOrderAndFollowClones) {
    // The list names B before A while the children stand as A, then B, so the expected order can
    // come only from the list. Both children are copies of one template, which shows up a
    // reference that leads to the wrong copy.
    Write("UI/Tabs", R"({"components": [{"type": "Group", "labels": ["B/Caption", "A/Caption"], "objects": ["", "A"]}],
        "children": [{"template": "UI/Button", "name": "A"}, {"template": "UI/Button", "name": "B"}]})");
    auto loader = Loader();
    const auto tabs = loader.Instantiate("UI/Tabs");
    const auto& group = *tabs->GetComponent<Group>();
    ASSERT_EQ(group.labels.size(), 2U);
    EXPECT_EQ(group.labels[0], tabs->Find("B/Caption")->GetComponent<Label>());
    EXPECT_EQ(group.labels[1], tabs->Find("A/Caption")->GetComponent<Label>());
    // The empty path gives the object that carries the Group, here the root of the tree.
    EXPECT_EQ(group.objects, (std::vector<GameObject*>{tabs.get(), tabs->Find("A")}));
    // One entry that is not a string refuses the whole list, even though another entry is a
    // string.
    EXPECT_THAT([&] { (void)loader.Parse(R"({"components": [{"type": "Group", "labels": ["", 3]}]})", "Bad.json"); },
                ::testing::ThrowsMessage<TemplateError>(HasSubstr("Bad.json: Bad: Group: field \"labels\": expected "
                                                                  "an array of paths")));
    // The empty path does find an object, but that object has a Group and no Label, so the error
    // is about the missing component and not the path.
    EXPECT_THAT([&] { (void)loader.Parse(R"({"components": [{"type": "Group", "labels": [""]}]})", "Bad.json"); },
                ::testing::ThrowsMessage<TemplateError>(
                    HasSubstr("Bad.json: Bad: Group: field \"labels\": the object at \"\" has no Label")));
}

TEST_F(TemplateLoaderTest, DeepNestingIsRefusedNotACrash) {
    // Opens 200 objects and closes all of them, so the text is valid JSON and the refusal must
    // come from its depth.
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text += R"({"children": [)";
    }
    for (int i = 0; i < 200; ++i) {
        text += "]}";
    }
    auto loader = Loader();
    EXPECT_THROW((void)loader.Parse(text, "Deep.json"), TemplateError);
}

// Files that nest each other share one depth limit, and a chain stops being read where it
// passes the limit: the files beyond it are never written, so reading on would end in "not found".
TEST_F(TemplateLoaderTest, NestingAcrossFilesHasOneDepthLimit) {
    struct Row {
        const char* name;
        const char* link;  // the text of UI/Chain<i>, nesting UI/Chain<i + 1> (a format string)
    };
    // The texts pass through fmt, where doubled braces become single ones and the lone {} takes
    // the number of the next file.
    const Row rows[] = {
        {"a child nesting the next file", R"({{"children": [{{"template": "UI/Chain{}"}}]}})"},
        {"the root nesting the next file", R"({{"template": "UI/Chain{}"}})"},
    };
    // With a limit of 64 this writes UI/Chain0 to UI/Chain65. The last one nests UI/Chain66, which
    // does not exist, so reading too far would show up as "not found".
    const int files = Platform::TemplateLoader::MaxDepth + 2;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int i = 0; i < files; ++i) {
            // The second row overwrites the files of the first, and its loader is made afterwards.
            // fmt::runtime is needed because the format string comes from the table and cannot be
            // checked at compile time.
            Write(fmt::format("UI/Chain{}", i), fmt::format(fmt::runtime(row.link), i + 1));
        }
        auto loader = Loader();
        EXPECT_THAT(
            [&] { (void)loader.Instantiate("UI/Chain0"); },
            ::testing::ThrowsMessage<TemplateError>(AllOf(
                StartsWith("UI/Chain0.json: "), HasSubstr("nested more than 64 deep"), Not(HasSubstr("not found")))));
    }
}

// A template read once is checked again wherever it is nested later, from the loader's cache.
TEST_F(TemplateLoaderTest, ACachedTemplateCountsItsDepthWhereverItIsNested) {
    // Wraps the innermost text in the given number of objects, each the sole child of the one
    // around it. The result is balanced JSON as long as the innermost text is.
    const auto nest = [](int levels, const std::string& innermost) {
        std::string text;
        for (int i = 0; i < levels; ++i) {
            text += R"({"children": [)";
        }
        text += innermost;
        for (int i = 0; i < levels; ++i) {
            text += "]}";
        }
        return text;
    };
    // The depths add up across files: Shallow reaches 10 + 40 = 50 and fits within 64, while
    // TooDeep reaches 30 + 40 = 70 and does not.
    Write("UI/Deep", nest(40, "{}"));
    Write("UI/Shallow", nest(10, R"({"template": "UI/Deep"})"));
    Write("UI/TooDeep", nest(30, R"({"template": "UI/Deep"})"));
    auto loader = Loader();
    // Deep has to load first, through the same loader, so that the two templates nesting it meet
    // one that has already been read.
    EXPECT_NE(loader.Instantiate("UI/Deep"), nullptr);
    EXPECT_NE(loader.Instantiate("UI/Shallow"), nullptr);
    EXPECT_THAT([&] { (void)loader.Instantiate("UI/TooDeep"); },
                ::testing::ThrowsMessage<TemplateError>(
                    AllOf(StartsWith("UI/TooDeep.json: "), HasSubstr("nested more than 64 deep"))));
}

// Ten copies of a template of ten copies of ... grow by ten with every file.
TEST_F(TemplateLoaderTest, ATemplateMakesABoundedNumberOfObjects) {
    Write("UI/Fan0", "{}");
    // Each level holds ten copies of the level below. Fan4 makes 1 + 10 + 100 + 1,000 + 10,000 =
    // 11,111 objects, and Fan5 makes 111,111.
    for (int level = 1; level <= 5; ++level) {
        std::string children;
        for (int i = 0; i < 10; ++i) {
            // The first placeholder is the separator, empty before the first child so that the
            // array has no leading comma; the second is the number of the level below.
            children += fmt::format(R"({}{{"template": "UI/Fan{}"}})", i == 0 ? "" : ", ", level - 1);
        }
        Write(fmt::format("UI/Fan{}", level), fmt::format(R"({{"children": [{}]}})", children));
    }
    auto loader = Loader();
    // Keeps the test meaningful if the limit changes: Fan4 must fit and Fan5 must not, otherwise
    // the build stops here.
    static_assert(Platform::TemplateLoader::MaxObjects >= 11'111 && Platform::TemplateLoader::MaxObjects < 111'111);
    // Counts the objects through their transforms, one for each object with the root included.
    EXPECT_EQ(loader.Instantiate("UI/Fan4")->GetComponentsInChildren<Platform::Transform>().size(), 11'111U);
    EXPECT_THAT([&] { (void)loader.Instantiate("UI/Fan5"); },
                ::testing::ThrowsMessage<TemplateError>(
                    AllOf(StartsWith("UI/Fan5.json: "),
                          HasSubstr(fmt::format("makes more than {} objects", Platform::TemplateLoader::MaxObjects)))));
}

// The JSON reader takes a NUL byte for the end of the text; whatever follows one must not be ignored.
TEST_F(TemplateLoaderTest, TextAfterANulByteIsRefused) {
    // Built with an explicit length, because a string made from a literal would end at the NUL.
    const std::string nul(1, '\0');
    // The part before the NUL is a valid template by itself. A reader that stopped there would
    // accept the file and lose the unknown key "oops" behind it.
    Write("UI/Nul", R"({"name": "Plain"})" + nul + R"({"oops": 1})");
    // Nothing follows this NUL, yet the file is refused all the same.
    Write("UI/NulSettings", R"({"type": "Windows", "perfect": 0.05})" + nul);
    Write("UI/NestsNul", R"({"children": [{"template": "UI/Nul"}]})");
    auto loader = Loader();
    const auto refused = [](const std::string& file) {
        return ::testing::ThrowsMessage<TemplateError>(
            AllOf(StartsWith(file + ": "), HasSubstr("not valid JSON"), HasSubstr("a NUL byte")));
    };
    EXPECT_THAT([&] { (void)loader.Instantiate("UI/Nul"); }, refused("UI/Nul.json"));
    // The message starts with the file that was asked for, although the byte sits in the nested
    // one.
    EXPECT_THAT([&] { (void)loader.Instantiate("UI/NestsNul"); }, refused("UI/NestsNul.json"));
    EXPECT_THAT([&] { (void)loader.LoadSettings("UI/NulSettings"); }, refused("UI/NulSettings.json"));
    EXPECT_THAT([&] { (void)loader.Parse("{}" + nul + "x", "Text.json"); }, refused("Text.json"));
}

TEST_F(TemplateLoaderTest, SettingsAssetsAreTypedAndChecked) {
    Write("Windows", R"({"type": "Windows", "perfect": 0.05, "great": 0.1})");
    // Label is registered, but as a component, so it must be unknown as a settings type.
    Write("NotWindows", R"({"type": "Label"})");
    Write("BadWindows", R"({"type": "Windows", "perfect": "wide"})");
    auto loader = Loader();
    const auto windows = loader.LoadSettings<Windows>("Windows");
    EXPECT_FLOAT_EQ(windows->perfect, 0.05F);
    EXPECT_FLOAT_EQ(windows->great, 0.1F);
    EXPECT_THAT([&] { (void)loader.LoadSettings("NotWindows"); },
                ::testing::ThrowsMessage<TemplateError>(HasSubstr("NotWindows.json: unknown settings type \"Label\"")));
    // A settings asset has no object path, so the type name follows the file name directly.
    EXPECT_THAT([&] { (void)loader.LoadSettings("BadWindows"); },
                ::testing::ThrowsMessage<TemplateError>(
                    HasSubstr("BadWindows.json: Windows: field \"perfect\": expected a number")));
    EXPECT_THAT([&] { (void)loader.LoadSettings("Missing"); },
                ::testing::ThrowsMessage<TemplateError>(HasSubstr("not found : Missing")));
}

}  // namespace
