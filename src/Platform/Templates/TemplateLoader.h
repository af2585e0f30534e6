#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Services/ResourceFolder.h"
#include "Platform/Templates/SettingsAsset.h"

namespace Platform {

// A template or settings file that cannot be used. The message starts with the file and the
// object path inside it: "UI/Button.json: Button/Label: Text: field "size": expected a number".
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads view templates and settings assets from JSON resources.
//
// A template is one object, written as
//   {
//     "name": "Button",                       optional; the file's name by default
//     "active": true,                         optional
//     "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//               "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "scale": [1, 1], "rotation": 0 },
//       or "transform": { "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z] },
//       neither: a 3D object at the origin; only the fields given are set
//     "components": [ { "type": "Image", "color": "#ffffff", "target": "Label" } ],
//     "children": [ { ...an object... },
//                   { "template": "UI/Parts/Label", "name": "Title", "active": false, "rect": { ... } } ]
//   }
// A component entry names its registered type and sets fields by name. A field that refers to
// an object or a component holds a path from the template's root ("" is the root itself,
// "Panel/Label" a grandchild); it is resolved and type-checked when the file loads. A child
// with "template" is a copy of that template, of which only the name, the active flag and the
// transform or rect fields may be changed; its references stay inside it.
//
// A settings asset is { "type": "PlayerScoreWindowSettings", "<field>": value, ... }.
//
// Unknown keys, types and fields, wrong values, broken references, missing files and nested
// templates that include themselves are TemplateErrors.
//
// Hostile or broken content cannot exhaust the loader: objects nest at most MaxDepth deep,
// counted across files (the root of a nested template lies one level below the object naming
// it, so a chain of files each nesting the next reaches the limit too), and one template, or
// the objects of one scene file together, make at most MaxObjects objects, nested copies
// included. Both are checked before anything is copied.
class TemplateLoader {
public:
    static constexpr int MaxDepth = 64;
    static constexpr std::size_t MaxObjects = 20'000;

    explicit TemplateLoader(ResourceFolder folder, const TypeRegistry& registry = TypeRegistry::Default());

    // A fresh copy of the template at a resource path, in no scene. Files are read once.
    std::unique_ptr<GameObject> Instantiate(std::string_view resourcePath);
    // Builds a template from text; fileName is used in messages and nested paths are read
    // from the resources folder.
    std::unique_ptr<GameObject> Parse(std::string_view text, std::string_view fileName);
    // Builds one object written in the template format.
    std::unique_ptr<GameObject> Build(const nlohmann::json& object, std::string_view fileName);
    // Builds the objects of a list, as a scene file gives them, within one MaxObjects together.
    std::vector<std::unique_ptr<GameObject>> BuildAll(const nlohmann::json& objects, std::string_view fileName);

    std::unique_ptr<SettingsAsset> LoadSettings(std::string_view resourcePath);
    std::unique_ptr<SettingsAsset> ParseSettings(std::string_view text, std::string_view fileName);
    template <class T>
    std::unique_ptr<T> LoadSettings(std::string_view resourcePath) {
        auto asset = LoadSettings(resourcePath);
        if (!asset->Type().IsA(TypeOf<T>())) {
            throw TemplateError(std::string(resourcePath) + ": is a " + asset->Type().Name() + ", not a " +
                                TypeOf<T>().Name());
        }
        return std::unique_ptr<T>(static_cast<T*>(asset.release()));
    }

    const ResourceFolder& Folder() const { return folder_; }
    void ClearCache() { prototypes_.clear(); }

private:
    class TreeBuilder;
    // A template as read from its file, with what a copy of it adds where it is nested.
    struct Prototype {
        std::unique_ptr<GameObject> root;
        int height = 0;           // levels below its root
        std::size_t objects = 0;  // objects in the tree
    };

    // depth: the level its root will lie at, so that a chain stops at the limit while it is read.
    const Prototype& PrototypeOf(std::string_view resourcePath, int depth);
    std::string ReadFile(std::string_view resourcePath, std::string& fileName) const;

    ResourceFolder folder_;
    const TypeRegistry& registry_;
    std::map<std::string, Prototype, std::less<>> prototypes_;
    std::vector<std::string> loading_;  // nested templates now being read, to refuse cycles
};

}  // namespace Platform
