/*
 * Runs the type tables behind field loading and cloning. Each TypeInfo links to its base's, and
 * lookups, field lists and type tests walk that chain. Decode finds a field and runs its decode
 * function, turning JSON exceptions into a FieldError that names the field; CopyFields runs the
 * copy functions and hands them a CloneMap to redirect references. The Detail functions check
 * values and word the messages.
 */
#include "Platform/Scene/Reflection.h"

#include <fmt/format.h>

#include "Platform/Scene/FieldCodec.h"
#include "Platform/Scene/FieldTable.h"
#include "Platform/Scene/GameObject.h"

namespace Platform {

// An object must be entered in the map before references to it are copied: one that is missing
// counts as lying outside the tree, and the copy would keep pointing at the source.
GameObject* CloneMap::Map(GameObject* object) const {
    const auto found = objects.find(object);
    return found == objects.end() ? object : found->second;
}

Component* CloneMap::Map(Component* component) const {
    const auto found = components.find(component);
    return found == components.end() ? component : found->second;
}

TypeInfo::TypeInfo(std::string name, const std::type_info& cppType, const TypeInfo* base,
                   std::function<std::unique_ptr<Reflectable>()> factory, std::vector<FieldInfo> fields)
    : name_(std::move(name)),
      cppType_(&cppType),
      base_(base),
      factory_(std::move(factory)),
      fields_(std::move(fields)) {}

// A type with an empty factory can still be described and looked up; CanCreate tells beforehand
// whether this throws.
std::unique_ptr<Reflectable> TypeInfo::Create() const {
    if (!factory_) {
        throw std::logic_error(fmt::format("{} cannot be created by name", name_));
    }
    return factory_();
}

// Goes from the derived type towards its bases, so a field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base_) {
        for (const auto& field : type->fields_) {
            if (field.name == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

// The recursion puts the outermost base's fields first. The pointers lead into the fields_
// vectors, so they last only as long as the TypeInfos do.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> result;
    if (base_ != nullptr) {
        result = base_->AllFields();
    }
    for (const auto& field : fields_) {
        result.push_back(&field);
    }
    return result;
}

// Compares addresses rather than names, so it relies on one TypeInfo per type. A type counts as
// itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base_) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

void TypeInfo::Decode(Reflectable& target, std::string_view field, const nlohmann::json& value,
                      FieldDecodeContext& context) const {
    const FieldInfo* info = FindField(field);
    if (info == nullptr) {
        throw FieldError(fmt::format("unknown field \"{}\" of {}", field, name_));
    }
    // A JSON number given to DecodeColor, for instance, throws a JSON type error, which leaves
    // here as a FieldError with the field's name in front.
    try {
        info->decode(target, value, context);
    } catch (const FieldError& error) {
        throw FieldError(fmt::format("field \"{}\": {}", field, error.what()));
    } catch (const nlohmann::json::exception& error) {
        throw FieldError(fmt::format("field \"{}\": {}", field, error.what()));
    }
}

void TypeInfo::CopyFields(const Reflectable& from, Reflectable& to, const CloneMap& map) const {
    for (const FieldInfo* field : AllFields()) {
        field->copy(from, to, map);
    }
}

namespace Detail {

std::string JsonKind(const nlohmann::json& value) {
    return value.type_name();
}

void ExpectedButGot(std::string_view expected, const nlohmann::json& value) {
    // Structured values are not printed: they may be large or deeply nested.
    if (value.is_structured()) {
        throw FieldError(fmt::format("expected {}, got {} with {} {}", expected, JsonKind(value), value.size(),
                                     value.size() == 1 ? "element" : "elements"));
    }
    auto text = value.dump();
    // Longer text keeps 37 characters plus three dots, 40 in all.
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    throw FieldError(fmt::format("expected {}, got {} {}", expected, JsonKind(value), text));
}

glm::vec4 DecodeColor(const nlohmann::json& value) {
    const auto text = value.get<std::string>();
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) {
        ExpectedButGot("a colour \"#rrggbb\" or \"#rrggbbaa\"", value);
    }
    // Alpha starts at 1 and stays so for the short form. "#ff8000" has 7 characters, so the loop
    // runs for i = 0 to 2 and gives 1, 128/255 and 0; the long form adds i = 3.
    glm::vec4 colour{1.0F};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        colour[static_cast<glm::length_t>(i)] =
            static_cast<float>(std::stoi(text.substr(1 + i * 2, 2), nullptr, 16)) / 255.0F;
    }
    return colour;
}

// Returns the first match in component order, or null.
Component* FindComponentOfType(GameObject& object, bool (*matches)(Component&)) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (matches(object.ComponentAt(i))) {
            return &object.ComponentAt(i);
        }
    }
    return nullptr;
}

void BrokenReference(std::string_view field, std::string_view path, std::string_view wanted, bool objectFound) {
    if (objectFound) {
        throw FieldError(fmt::format("field \"{}\": the object at \"{}\" has no {}", field, path, wanted));
    }
    throw FieldError(fmt::format("field \"{}\": no object at \"{}\"", field, path));
}

}  // namespace Detail
}  // namespace Platform
