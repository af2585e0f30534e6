#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

class GameObject;
class Component;
class TypeInfo;

// Anything whose fields can be set from JSON and copied by its type's field table:
// components and settings assets.
class Reflectable {
public:
    virtual ~Reflectable() = default;
    virtual const TypeInfo& Type() const = 0;
};

// A wrong value for one field. The message names the field; the template loader adds the
// file and the object path.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Finds objects by path inside the template being loaded ("" is the template's root).
class IReferenceResolver {
public:
    virtual ~IReferenceResolver() = default;
    virtual GameObject* FindObject(std::string_view path) const = 0;
};

// What decoding a field may need beyond its JSON value. Reference fields cannot be set
// until the whole tree exists, so they queue a resolution step here.
struct FieldDecodeContext {
    std::vector<std::function<void(const IReferenceResolver&)>>* deferred = nullptr;
};

// Source object or component → its copy, while cloning a tree. References that point
// outside the cloned tree keep pointing at the original.
struct CloneMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;

    GameObject* Map(GameObject* object) const;
    Component* Map(Component* component) const;
};

struct FieldInfo {
    std::string name;
    std::string valueType;  // for messages: "float", "vec2", "reference to Text"
    std::function<void(Reflectable&, const nlohmann::json&, FieldDecodeContext&)> decode;
    std::function<void(const Reflectable& from, Reflectable& to, const CloneMap&)> copy;
};

// One reflected type: its name, its base's type, how to create it and its fields.
class TypeInfo {
public:
    TypeInfo(std::string name, const std::type_info& cppType, const TypeInfo* base,
             std::function<std::unique_ptr<Reflectable>()> factory, std::vector<FieldInfo> fields);

    const std::string& Name() const { return name_; }
    const std::type_info& CppType() const { return *cppType_; }
    const TypeInfo* Base() const { return base_; }
    bool CanCreate() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Reflectable> Create() const;

    // Own fields only; FindField and AllFields include the bases'.
    const std::vector<FieldInfo>& OwnFields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    std::vector<const FieldInfo*> AllFields() const;
    bool IsA(const TypeInfo& other) const;

    // Sets one field from JSON; a missing field or a wrong value throws FieldError naming it.
    void Decode(Reflectable& target, std::string_view field, const nlohmann::json& value,
                FieldDecodeContext& context) const;
    void CopyFields(const Reflectable& from, Reflectable& to, const CloneMap& map) const;

private:
    std::string name_;
    const std::type_info* cppType_;
    const TypeInfo* base_;
    std::function<std::unique_ptr<Reflectable>()> factory_;
    std::vector<FieldInfo> fields_;
};

// The table of one type, built once from T::TypeName, T::DescribeFields and T's Reflected base.
template <class T>
const TypeInfo& TypeOf();

}  // namespace Platform
