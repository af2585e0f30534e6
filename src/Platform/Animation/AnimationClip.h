#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Animation/AnimationCurve.h"

namespace Platform {

class GameObject;

// The fields a clip can animate, by their names in JSON.
enum class ClipProperty {
    PositionX,
    PositionY,
    PositionZ,  // "position.x": the local position
    RotationX,
    RotationY,
    RotationZ,  // "rotation.z": degrees (a UI object's turn about its pivot)
    ScaleX,
    ScaleY,
    ScaleZ,  // "scale.x"
    SizeX,
    SizeY,  // "size.x": a UI object's size delta
    AnchoredX,
    AnchoredY,  // "anchoredPosition.x"
    ColorR,
    ColorG,
    ColorB,
    ColorA,      // "color.r" ... "color.a" (or "alpha"): the graphic's colour
    FillAmount,  // "fillAmount": the image's
    GroupAlpha,  // "groupAlpha": the canvas group's alpha
    Active,      // "active": the object is active while the value is above 0.5
};

std::string_view ClipPropertyName(ClipProperty property);

// One animated field of one object, the object given by its path from the animated root.
struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::PositionX;
    AnimationCurve curve;
    int binding = -1;  // its slot in the animator's value table, set when a state machine is built
};

struct SpriteKey {
    float time = 0.0F;
    std::string sprite;  // resource path; "" shows no picture
};

// An image's picture, swapped at the keys' times.
struct SpriteTrack {
    std::string path;
    std::vector<SpriteKey> keys;  // in time order
    int binding = -1;

    // The key in force at `time` (the first before the first key); null without keys.
    const SpriteKey* At(float time) const;
};

struct ClipEvent {
    float time = 0.0F;
    std::string name;
};

// Keyed curves over the fields of an object tree, sprite swaps and named events at times.
//   { "length": 1.0,            optional: the last key's time by default
//     "loop": false,
//     "curves": [ { "path": "Icon", "property": "anchoredPosition.x", "curve": { ...a curve... } } ],
//     "sprites": [ { "path": "Icon", "keys": [ [0, "UI/Star0"], [0.5, "UI/Star1"] ] } ],
//     "events": [ { "time": 0.5, "name": "Hit" } ] }
struct AnimationClip {
    std::vector<ClipCurve> curves;
    std::vector<SpriteTrack> sprites;
    std::vector<ClipEvent> events;  // in time order
    float length = 0.0F;
    bool loop = false;

    // Sets every animated field of `root`'s tree to its value at `time` (no blending). Objects
    // or components that are missing are skipped.
    void SampleInto(GameObject& root, float time) const;

    static constexpr std::size_t MaxTracks = 1024;
};

// Sets one property of an object; false when the object lacks what it needs (a graphic for
// a colour, a rect for a size).
bool ApplyClipProperty(GameObject& object, ClipProperty property, float value);
bool CanApplyClipProperty(const GameObject& object, ClipProperty property);
bool ApplySprite(GameObject& object, const std::string& sprite);

template <>
struct FieldCodec<AnimationClip> {
    static constexpr std::string_view Name = "animation clip";
    static AnimationClip Decode(const nlohmann::json& value);
};

}  // namespace Platform
