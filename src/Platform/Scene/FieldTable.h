/*
 * Builds the runtime description of a reflected class from its member pointers. TypeOf runs
 * DescribeFields once per class, and each Field call appends a FieldInfo whose closures decode the
 * member from JSON and copy it between two instances. Plain values are decoded on the spot.
 * References are decoded in two steps: the path is checked and queued in the context, then
 * resolved to a pointer when the queue is run with a resolver. Copying a reference goes through
 * the CloneMap instead of taking the pointer as it is.
 */
#pragma once

#include <algorithm>
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Platform/Scene/FieldCodec.h"
#include "Platform/Scene/Reflection.h"

namespace Platform {

namespace Detail {
// Tells Field at compile time whether a member is a vector of pointers, which must be handled as
// references instead of through FieldCodec.
template <class V>
struct IsPointerVector : std::false_type {};
template <class T>
struct IsPointerVector<std::vector<T*>> : std::true_type {};

// Finds the component of the wanted type on a referenced object; defined with GameObject.
Component* FindComponentOfType(GameObject& object, bool (*matches)(Component&));
[[noreturn]] void BrokenReference(std::string_view field, std::string_view path, std::string_view wanted,
                                  bool objectFound);
}  // namespace Detail

// Builds the field table of class C, once, inside C::DescribeFields:
//     t.Field("color", &Image::color);
//     t.Field("style", &Button::style, EnumDecoder<Style>({{"Default", Style::Default}}));
//     t.Field("label", &Button::label);   // Text* — a reference by path, checked at load
// Pointer fields (GameObject* or a component type's pointer) are references: the JSON value is
// a path inside the same template, resolved and type-checked once the whole tree is built.
template <class C>
class FieldTable {
public:
    // Only a reference to the vector is kept, so it must outlive the table.
    explicit FieldTable(std::vector<FieldInfo>& fields) : fields_(fields) {}

    template <class V>
    FieldTable& Field(std::string name, V C::*member) {
        // Pointers are sorted out first because they have no codec: their value depends on other
        // objects, not on the JSON alone. The member's type alone picks the branch.
        if constexpr (std::is_pointer_v<V>) {
            AddReference(std::move(name), member);
        } else if constexpr (Detail::IsPointerVector<V>::value) {
            AddReferenceList(std::move(name), member);
        } else {
            Add(std::move(name), std::string(FieldCodec<V>::Name), member,
                [](const nlohmann::json& value) { return FieldCodec<V>::Decode(value); });
        }
        return *this;
    }

    // Chosen when a decoder is given. The constraint requires it to be callable while const and to
    // return something convertible to V, so a mismatch shows up at the Field call.
    template <class V, class Decoder>
    requires std::is_invocable_r_v<V, const Decoder&, const nlohmann::json&> FieldTable& Field(std::string name,
                                                                                               V C::*member,
                                                                                               Decoder decoder) {
        Add(std::move(name), "custom", member, std::move(decoder));
        return *this;
    }

private:
    template <class V, class Decoder>
    void Add(std::string name, std::string valueType, V C::*member, Decoder decoder) {
        FieldInfo info;
        info.name = std::move(name);
        info.valueType = std::move(valueType);
        info.decode = [member, decoder = std::move(decoder)](Reflectable& target, const nlohmann::json& value,
                                                             FieldDecodeContext&) {
            // The cast is unchecked: the target must really be a C. If the decoder throws, the
            // assignment does not happen and the member keeps its old value.
            static_cast<C&>(target).*member = decoder(value);
        };
        // A plain value means the same in any tree, so the map is not needed.
        info.copy = [member](const Reflectable& from, Reflectable& to, const CloneMap&) {
            static_cast<C&>(to).*member = static_cast<const C&>(from).*member;
        };
        fields_.push_back(std::move(info));
    }

    // The target of one path, type-checked; throws FieldError naming the field.
    template <class Target>
    static Target* Resolve(const IReferenceResolver& resolver, const std::string& field, const std::string& path) {
        GameObject* object = resolver.FindObject(path);
        if constexpr (std::is_same_v<Target, GameObject>) {
            if (object == nullptr) {
                Detail::BrokenReference(field, path, "object", false);
            }
            return object;
        } else {
            // Matching uses dynamic_cast, so a component of a class derived from Target is
            // accepted. The lambda captures nothing, which lets it pass as a plain function
            // pointer.
            Component* found = object == nullptr ? nullptr : Detail::FindComponentOfType(*object, [](Component& c) {
                return dynamic_cast<Target*>(&c) != nullptr;
            });
            if (found == nullptr) {
                // The last argument separates the two failures: no object at the path, or an
                // object without such a component. TypeOf is called only at this late point, when
                // the tables are already built.
                Detail::BrokenReference(field, path, TypeOf<Target>().Name(), object != nullptr);
            }
            return static_cast<Target*>(found);
        }
    }

    template <class Target>
    static Target* MapReference(Target* original, const CloneMap& map) {
        if constexpr (std::is_same_v<Target, GameObject>) {
            return map.Map(original);
        } else {
            // The map deals in Component pointers, so the pointer is widened for the lookup and
            // narrowed again. This relies on the map answering with a component of the same type
            // as the original.
            return static_cast<Target*>(map.Map(static_cast<Component*>(original)));
        }
    }

    // A list of references: an array of paths.
    template <class Target>
    void AddReferenceList(std::string name, std::vector<Target*> C::*member) {
        static_assert(std::is_same_v<Target, GameObject> || std::is_base_of_v<Component, Target>,
                      "a reference field points at a GameObject or a component");
        FieldInfo info;
        info.name = std::move(name);
        info.valueType = "reference list";
        // The field name is copied into the closure because info is moved into the table while the
        // closure lives on for later error messages.
        info.decode = [member, field = info.name](Reflectable& target, const nlohmann::json& value,
                                                  FieldDecodeContext& context) {
            auto& self = static_cast<C&>(target);
            if (!value.is_array() ||
                std::any_of(value.begin(), value.end(), [](const auto& v) { return !v.is_string(); })) {
                Detail::ExpectedButGot("an array of paths inside the template", value);
            }
            // Without a queue there is no tree to look the paths up in, so the value is refused
            // even when it is an empty array.
            if (context.deferred == nullptr) {
                throw FieldError("references can only be set inside a template");
            }
            (self.*member).clear();
            // The queued closure holds the target by reference, so the target must stay alive at
            // the same address until the queue has run. The paths are copied, since the JSON need
            // not last that long.
            context.deferred->push_back([&self, member, field, paths = value.get<std::vector<std::string>>()](
                                            const IReferenceResolver& resolver) {
                // Filled aside and moved in at the end, so one broken path leaves the member empty
                // and not half filled.
                std::vector<Target*> resolved;
                for (const auto& path : paths) {
                    resolved.push_back(Resolve<Target>(resolver, field, path));
                }
                self.*member = std::move(resolved);
            });
        };
        info.copy = [member](const Reflectable& from, Reflectable& to, const CloneMap& map) {
            // Keeps the order and any repeated entries of the original list.
            std::vector<Target*> copied;
            for (Target* original : static_cast<const C&>(from).*member) {
                copied.push_back(MapReference(original, map));
            }
            static_cast<C&>(to).*member = std::move(copied);
        };
        fields_.push_back(std::move(info));
    }

    template <class Target>
    void AddReference(std::string name, Target* C::*member) {
        static_assert(std::is_same_v<Target, GameObject> || std::is_base_of_v<Component, Target>,
                      "a reference field points at a GameObject or a component");
        FieldInfo info;
        info.name = std::move(name);
        // The target's own table may still be under construction (a type referring to itself).
        info.valueType = std::is_same_v<Target, GameObject> ? "object reference" : "component reference";
        info.decode = [member, field = info.name](Reflectable& target, const nlohmann::json& value,
                                                  FieldDecodeContext& context) {
            auto& self = static_cast<C&>(target);
            // Null clears the reference at once and queues nothing, so it also works where no
            // template is being loaded.
            if (value.is_null()) {
                self.*member = nullptr;
                return;
            }
            if (!value.is_string()) {
                Detail::ExpectedButGot("a path inside the template, or null", value);
            }
            if (context.deferred == nullptr) {
                throw FieldError("references can only be set inside a template");
            }
            // Until this runs the member keeps its previous value, so the pointer must not be
            // relied on while the tree is being built. The closure refers to the target itself,
            // which must stay in place until then.
            context.deferred->push_back(
                [&self, member, field, path = value.get<std::string>()](const IReferenceResolver& resolver) {
                    self.*member = Resolve<Target>(resolver, field, path);
                });
        };
        info.copy = [member](const Reflectable& from, Reflectable& to, const CloneMap& map) {
            static_cast<C&>(to).*member = MapReference(static_cast<const C&>(from).*member, map);
        };
        fields_.push_back(std::move(info));
    }

    std::vector<FieldInfo>& fields_;
};

// Gives a reflected class its Type(). Derive through it: class Image : public Reflected<Image, Component>.
// The class declares `static constexpr std::string_view TypeName` and, when it has fields,
// `static void DescribeFields(FieldTable<Image>&)`.
template <class Self, class Base>
class Reflected : public Base {
public:
    using Base::Base;
    using ReflectedBase = Base;
    const TypeInfo& Type() const override { return TypeOf<Self>(); }
};

template <class T>
const TypeInfo& TypeOf() {
    // A function-local static gives each type one TypeInfo, built on first use, so its address can
    // stand for the type. Asking for TypeOf of the same T while this initialiser runs is not
    // allowed, so DescribeFields must not do it.
    static const TypeInfo info = [] {
        const TypeInfo* base = nullptr;
        if constexpr (requires { typename T::ReflectedBase; }) {
            // Bases are built first, up to a class that does not derive through Reflected, such as
            // Component.
            base = &TypeOf<typename T::ReflectedBase>();
            // Catches a class that forgot its own TypeName and would otherwise inherit its base's.
            static_assert(T::TypeName != T::ReflectedBase::TypeName, "a reflected class names itself");
        }
        std::vector<FieldInfo> fields;
        // An inherited DescribeFields takes the base's table type and does not match here. A class
        // without fields of its own therefore gets an empty list, not a second copy of its base's
        // fields.
        if constexpr (requires(FieldTable<T> & table) { T::DescribeFields(table); }) {
            FieldTable<T> table(fields);
            T::DescribeFields(table);
        }
        std::function<std::unique_ptr<Reflectable>()> factory;
        // Abstract types and those without a default constructor keep an empty factory: they are
        // described but cannot be made from their TypeInfo.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            factory = [] { return std::unique_ptr<Reflectable>(std::make_unique<T>()); };
        }
        return TypeInfo(std::string(T::TypeName), typeid(T), base, std::move(factory), std::move(fields));
    }();
    return info;
}

}  // namespace Platform
