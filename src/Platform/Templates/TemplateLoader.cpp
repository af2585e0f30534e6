/*
 * Builds object trees and settings objects from JSON and reports what is wrong with the content as
 * TemplateError. A template path is looked up in a cache of prototypes; on a miss the file is
 * read, parsed and built, and callers get clones of the stored tree. Building runs in two steps:
 * the objects and components are made from the root down, then the references between them are
 * resolved against the finished root. A nested template goes back through the same cache, so the
 * list of files being read catches cycles, while depth and object counts are carried from builder
 * to builder.
 */
#include "Platform/Templates/TemplateLoader.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include <fmt/format.h>

#include "Platform/Scene/RectTransform.h"
#include "Platform/Services/JsonText.h"

namespace Platform {
namespace {

using nlohmann::json;

// Gives the default name of a root object: "UI/Parts/Label.json" becomes "Label". Only the last
// extension goes, and a name that starts with its only dot is kept whole.
std::string LastSegment(std::string_view path) {
    const auto slash = path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

json ParseJson(std::string_view text, std::string_view fileName) {
    try {
        return ParseJsonText(text);
    } catch (const json::exception& error) {  // syntax errors, and numbers too large to hold
        throw TemplateError(fmt::format("{}: not valid JSON: {}", fileName, error.what()));
    }
}

// Pops the nested-template stack however the load ends.
class LoadingGuard {
public:
    LoadingGuard(std::vector<std::string>& stack, std::string path) : stack_(stack) {
        stack_.push_back(std::move(path));
    }
    // A copy would pop the stack a second time and remove the entry of an outer template.
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;
    ~LoadingGuard() { stack_.pop_back(); }

private:
    std::vector<std::string>& stack_;
};

}  // namespace

// Builds the tree of one file, then resolves its references against its root.
class TemplateLoader::TreeBuilder final : public IReferenceResolver {
public:
    // baseDepth: the level the root lies at; objects: the count that MaxObjects bounds, shared by
    // every builder of one budget.
    TreeBuilder(TemplateLoader& loader, std::string fileName, int baseDepth, std::size_t& objects)
        : loader_(loader), file_(std::move(fileName)), baseDepth_(baseDepth), objects_(objects) {}

    // Levels below the root of what was built.
    int Height() const { return height_; }

    // References wait until the whole tree stands, because a path may name an object that comes
    // later in the file. Each one carries the object path and component type it came from, so that
    // a late failure can still say where it belongs.
    std::unique_ptr<GameObject> Run(const json& document) {
        auto root = Object(document, "", 0, LastSegment(file_));
        root_ = root.get();
        for (auto& reference : references_) {
            try {
                reference.resolve(*this);
            } catch (const FieldError& error) {
                Fail(reference.objectPath, fmt::format("{}: {}", reference.componentType, error.what()));
            }
        }
        return root;
    }

    // Usable only once Run has set root_, which is why no reference may be resolved while objects
    // are still being made.
    GameObject* FindObject(std::string_view path) const override { return root_->Find(path); }

private:
    struct Reference {
        std::string objectPath;
        std::string componentType;
        std::function<void(const IReferenceResolver&)> resolve;
    };

    [[noreturn]] void Fail(std::string_view objectPath, std::string_view message) const {
        throw TemplateError(fmt::format("{}: {}: {}", file_, objectPath, message));
    }

    // Counts objects before they are made, so that an oversized template is never copied.
    void Count(std::string_view objectPath, std::size_t objects, std::string_view nestedPath) {
        // objects_ starts at 0 and grows only below, after this test, so it never exceeds
        // MaxObjects and the subtraction cannot wrap. With 19,990 objects counted, a copy of 10
        // still fits and one of 11 is refused.
        if (objects > MaxObjects - objects_) {
            Fail(objectPath, nestedPath.empty() ? fmt::format("the file makes more than {} objects", MaxObjects)
                                                : fmt::format("with a copy of {} the file makes more than {} objects",
                                                              nestedPath, MaxObjects));
        }
        objects_ += objects;
    }

    static void CheckKeys(const json& object, std::initializer_list<std::string_view> allowed,
                          const std::function<void(const std::string&)>& fail) {
        for (const auto& item : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
                fail(fmt::format("unknown key \"{}\"", item.key()));
            }
        }
    }

    // Makes one object and, by recursion, its children. depth counts from the root of this file;
    // adding baseDepth_ gives the level across nested files. Ownership stays in unique_ptrs all
    // the way, so a throw at any point frees the part already built.
    std::unique_ptr<GameObject> Object(const json& node, const std::string& parentPath, int depth,
                                       const std::string& defaultName) {
        const auto where = [&](const std::string& name) { return parentPath.empty() ? name : parentPath + "/" + name; };
        if (!node.is_object()) {
            Fail(where(defaultName), fmt::format("an object is a JSON object, not {}", node.type_name()));
        }
        std::string name = defaultName;
        // The name is read before the other keys because the error messages below contain it; a
        // bad name is itself reported under the default one.
        if (const auto it = node.find("name"); it != node.end()) {
            if (!it->is_string()) {
                Fail(where(defaultName), "\"name\" must be a string");
            }
            name = it->get<std::string>();
        }
        const std::string path = where(name);
        // Tested before any child or nested template is visited, so the recursion ends here. Level
        // 64 is still accepted, 65 is not.
        if (baseDepth_ + depth > MaxDepth) {
            Fail(path, fmt::format("objects are nested more than {} deep", MaxDepth));
        }
        height_ = std::max(height_, depth);
        const auto fail = [&](const std::string& message) { Fail(path, message); };

        std::unique_ptr<GameObject> object;
        if (const auto nested = node.find("template"); nested != node.end()) {
            // "components" and "children" are not allowed beside "template", so the blocks for
            // them further down find nothing to do for a copy.
            CheckKeys(node, {"template", "name", "active", "rect", "transform"}, fail);
            if (!nested->is_string()) {
                Fail(path, "\"template\" must be a resource path");
            }
            const std::string nestedPath = nested->get<std::string>();
            // The extra level also counts when the root of a file is itself a "template" entry.
            // Without it a chain of such files would stay at level 0 and never reach MaxDepth.
            const int nestedDepth = depth + 1;
            const Prototype* prototype = nullptr;
            try {
                prototype = &loader_.PrototypeOf(nestedPath, baseDepth_ + nestedDepth);
            } catch (const TemplateError& error) {
                // The inner message already names the nested file, so the final text leads from
                // the outer file and object to the place of the error.
                Fail(path, error.what());
            }
            // A template read before was checked where it was first nested, not here.
            if (baseDepth_ + nestedDepth + prototype->height > MaxDepth) {
                Fail(path, fmt::format("objects are nested more than {} deep with {}, {} levels itself", MaxDepth,
                                       nestedPath, prototype->height + 1));
            }
            // The copy's levels count towards this tree, so a prototype's height covers everything
            // nested in it: at depth 2, a template of height 3 gives 3 + 3 = 6.
            height_ = std::max(height_, nestedDepth + prototype->height);
            Count(path, prototype->objects, nestedPath);
            object = prototype->root->Clone();
            // Without a "name" key the copy keeps the name from its own file; name then holds just
            // the default, which serves for messages.
            if (node.contains("name")) {
                object->SetName(name);
            }
        } else {
            CheckKeys(node, {"name", "active", "rect", "transform", "components", "children"}, fail);
            Count(path, 1, {});
            // Whether it is a UI object is settled here by the presence of "rect"; Placement later
            // fills in the values.
            object = std::make_unique<GameObject>(name,
                                                  node.contains("rect") ? TransformKind::Rect : TransformKind::Spatial);
        }

        // Without the key the flag stays as it is, which for a copy means as its template set it.
        if (const auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) {
                Fail(path, "\"active\" must be true or false");
            }
            object->SetActive(it->get<bool>());
        }
        Placement(node, *object, path);
        if (const auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) {
                Fail(path, "\"components\" must be an array");
            }
            for (const auto& entry : *it) {
                AddComponent(entry, *object, path);
            }
        }
        if (const auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) {
                Fail(path, "\"children\" must be an array");
            }
            for (const auto& child : *it) {
                // Children keep the order of the array, and those without a name or a template of
                // their own are called "GameObject".
                object->AddChild(Object(child, path, depth + 1, "GameObject"));
            }
        }
        return object;
    }

    void Placement(const json& node, GameObject& object, const std::string& path) {
        const bool hasRect = node.contains("rect");
        const bool hasTransform = node.contains("transform");
        if (hasRect && hasTransform) {
            Fail(path, "an object has a \"rect\" or a \"transform\", not both");
        }
        if (!hasRect && !hasTransform) {
            return;
        }
        const json& values = hasRect ? node["rect"] : node["transform"];
        const char* key = hasRect ? "rect" : "transform";
        // This can happen just for a copy: an object made from its own keys was created as a UI
        // object when "rect" is present.
        if (hasRect && object.GetRectTransform() == nullptr) {
            Fail(path, "\"rect\" given for an object that is not a UI object");
        }
        if (!values.is_object()) {
            Fail(path, fmt::format("\"{}\" must be an object", key));
        }
        Transform& transform = object.GetTransform();
        FieldDecodeContext context;
        for (const auto& item : values.items()) {
            try {
                // Only the keys present are decoded, so a copy keeps its template's values for the
                // others.
                transform.Type().Decode(transform, item.key(), item.value(), context);
            } catch (const FieldError& error) {
                Fail(path, fmt::format("{}: {}", key, error.what()));
            }
        }
    }

    void AddComponent(const json& entry, GameObject& object, const std::string& path) {
        if (!entry.is_object()) {
            Fail(path, "a component is a JSON object with a \"type\"");
        }
        const auto typeName = entry.find("type");
        if (typeName == entry.end() || !typeName->is_string()) {
            Fail(path, "a component needs \"type\": the name of a registered component type");
        }
        const std::string name = typeName->get<std::string>();
        const TypeInfo* type = loader_.registry_.Find(name);
        if (type == nullptr || !type->IsA(TypeOf<Component>())) {
            Fail(path, fmt::format("unknown component type \"{}\"", name));
        }
        // Transforms are components by type too, but an object already has its own, which
        // Placement fills in.
        if (type->IsA(TypeOf<Transform>())) {
            Fail(path, fmt::format("{} is set with \"transform\" or \"rect\", not as a component", name));
        }
        if (!type->CanCreate()) {
            Fail(path, fmt::format("{} cannot be created from a template", name));
        }
        auto created = type->Create();
        // Until this cast has succeeded, created remains the owner and frees the object if Fail
        // throws.
        auto* component = dynamic_cast<Component*>(created.get());
        if (component == nullptr) {
            Fail(path, fmt::format("{} is not a component", name));
        }
        // Ownership moves to the Component pointer, which may differ from the created one's address.
        std::unique_ptr<Component> owned(component);
        static_cast<void>(created.release());
        // Decoding puts a resolver here for a field that cannot be settled yet. They move to
        // references_ with the path and type name, and Run calls them at the end.
        std::vector<std::function<void(const IReferenceResolver&)>> deferred;
        FieldDecodeContext context{&deferred};
        for (const auto& item : entry.items()) {
            if (item.key() == "type") {
                continue;
            }
            try {
                type->Decode(*component, item.key(), item.value(), context);
            } catch (const FieldError& error) {
                Fail(path, fmt::format("{}: {}", name, error.what()));
            }
        }
        for (auto& resolve : deferred) {
            references_.push_back({path, name, std::move(resolve)});
        }
        // Added only after its fields are decoded, so a bad field destroys the component before
        // the object has it. Moving the pointer does not move the component itself.
        object.AddComponent(std::move(owned));
    }

    TemplateLoader& loader_;
    std::string file_;
    int baseDepth_;
    std::size_t& objects_;
    int height_ = 0;
    // Not owned: it points into the tree that Run returns, and is null until that tree is built.
    GameObject* root_ = nullptr;
    std::vector<Reference> references_;
};

// The registry is kept by reference and must outlive the loader.
TemplateLoader::TemplateLoader(ResourceFolder folder, const TypeRegistry& registry)
    : folder_(std::move(folder)), registry_(registry) {}

// Folder errors of other types become TemplateErrors here, since that is the type Object catches
// to add the place where a template was nested. fileName is set once the file is found, as path
// plus extension: "UI/Button" becomes "UI/Button.json".
std::string TemplateLoader::ReadFile(std::string_view resourcePath, std::string& fileName) const {
    std::optional<std::filesystem::path> file;
    try {
        file = folder_.Find(resourcePath);
    } catch (const std::invalid_argument& error) {
        throw TemplateError(error.what());
    }
    if (!file) {
        throw TemplateError(folder_.NotFound(resourcePath).what());
    }
    fileName = std::string(resourcePath) + file->extension().string();
    // A file that was found can still fail to be read, so this needs its own handler.
    try {
        return folder_.ReadText(resourcePath);
    } catch (const std::exception& error) {
        throw TemplateError(fmt::format("{}: {}", fileName, error.what()));
    }
}

// depth matters only for the first read. A cached prototype is returned whatever the level, which
// is why Object tests the height again. The reference holds until ClearCache, because a std::map
// leaves its entries in place when others are added.
const TemplateLoader::Prototype& TemplateLoader::PrototypeOf(std::string_view resourcePath, int depth) {
    if (const auto found = prototypes_.find(resourcePath); found != prototypes_.end()) {
        return found->second;
    }
    // A template enters the cache after it is complete, so one that is still being read is found
    // here instead. If A nests B and B nests A, the message ends in "A -> B -> A".
    if (std::find(loading_.begin(), loading_.end(), resourcePath) != loading_.end()) {
        std::string chain;
        for (const auto& path : loading_) {
            chain += path + " -> ";
        }
        throw TemplateError(fmt::format("templates include each other: {}{}", chain, resourcePath));
    }
    LoadingGuard guard(loading_, std::string(resourcePath));
    std::string fileName;
    const std::string text = ReadFile(resourcePath, fileName);
    const json document = ParseJson(text, fileName);
    Prototype prototype;
    // The builder counts straight into prototype.objects through a reference, so prototype must
    // not be moved before Run is done. If Run throws, nothing is cached and the next request reads
    // the file again.
    TreeBuilder build(*this, fileName, depth, prototype.objects);
    prototype.root = build.Run(document);
    prototype.height = build.Height();
    return prototypes_.emplace(std::string(resourcePath), std::move(prototype)).first->second;
}

std::unique_ptr<GameObject> TemplateLoader::Instantiate(std::string_view resourcePath) {
    // The prototype itself is not handed out: a caller's changes to it would show in later copies.
    return PrototypeOf(resourcePath, 0).root->Clone();
}

std::unique_ptr<GameObject> TemplateLoader::Parse(std::string_view text, std::string_view fileName) {
    return Build(ParseJson(text, fileName), fileName);
}

std::unique_ptr<GameObject> TemplateLoader::Build(const nlohmann::json& object, std::string_view fileName) {
    std::size_t objects = 0;
    TreeBuilder build(*this, std::string(fileName), 0, objects);
    return build.Run(object);
}

std::vector<std::unique_ptr<GameObject>> TemplateLoader::BuildAll(const nlohmann::json& objects,
                                                                  std::string_view fileName) {
    if (!objects.is_array()) {
        throw TemplateError(fmt::format("{}: the objects must be an array", fileName));
    }
    // One count for the whole list: two objects with 12,000 each would pass alone, but the second
    // fails here once the remaining 8,000 are used up.
    std::size_t count = 0;
    std::vector<std::unique_ptr<GameObject>> built;
    for (const auto& object : objects) {
        // Each entry has a builder of its own, so its references are resolved against its own root
        // and cannot reach its neighbours in the list.
        TreeBuilder build(*this, std::string(fileName), 0, count);
        built.push_back(build.Run(object));
    }
    return built;
}

std::unique_ptr<SettingsAsset> TemplateLoader::LoadSettings(std::string_view resourcePath) {
    std::string fileName;
    // Settings are not cached; each call reads the file and makes a new object.
    const std::string text = ReadFile(resourcePath, fileName);
    return ParseSettings(text, fileName);
}

std::unique_ptr<SettingsAsset> TemplateLoader::ParseSettings(std::string_view text, std::string_view fileName) {
    const json document = ParseJson(text, fileName);
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
        throw TemplateError(fmt::format("{}: a settings asset is a JSON object with a \"type\"", fileName));
    }
    const std::string name = document["type"].get<std::string>();
    const TypeInfo* type = registry_.Find(name);
    // The IsA test is what permits the static_cast below; a component type is refused here
    // although the registry knows it.
    if (type == nullptr || !type->IsA(TypeOf<SettingsAsset>()) || !type->CanCreate()) {
        throw TemplateError(fmt::format("{}: unknown settings type \"{}\"", fileName, name));
    }
    auto created = type->Create();
    auto* asset = static_cast<SettingsAsset*>(created.release());
    std::unique_ptr<SettingsAsset> owned(asset);
    FieldDecodeContext context;
    for (const auto& item : document.items()) {
        // "type" has already chosen the class and is not a field. Every other key must decode as
        // one, and fields left out keep the values they were created with.
        if (item.key() == "type") {
            continue;
        }
        try {
            type->Decode(*asset, item.key(), item.value(), context);
        } catch (const FieldError& error) {
            throw TemplateError(fmt::format("{}: {}: {}", fileName, name, error.what()));
        }
    }
    return owned;
}

}  // namespace Platform
