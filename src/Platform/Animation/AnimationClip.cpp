/*
 * Decodes an animation clip from JSON and writes its values at a given time onto a tree of game
 * objects. Decode turns property names into ClipProperty values through one table, checks the
 * tracks and works out the clip's length. SampleInto then looks up each track's object by its path
 * and passes the value to ApplyClipProperty or ApplySprite. Malformed JSON tracks end in a
 * FieldError, while sampling passes over a track whose object or component is absent. Events are
 * only decoded and put in order here; sampling does not fire them.
 */
#include "Platform/Animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Platform/Animation/AnimationJson.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Graphic.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/UIVersion.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

namespace Platform {

using AnimationJson::OnlyKeys;
using AnimationJson::Required;

namespace {

// Serves both directions: Decode looks up names and ClipPropertyName looks up values. "alpha" is a
// second name for ColorA and stands after "color.a", so that the value is named "color.a". The
// array size must equal the number of entries, as a spare slot would hold an empty name that a
// property of "" would match.
constexpr std::array<std::pair<std::string_view, ClipProperty>, 21> kProperties{{
    {"position.x", ClipProperty::PositionX},
    {"position.y", ClipProperty::PositionY},
    {"position.z", ClipProperty::PositionZ},
    {"rotation.x", ClipProperty::RotationX},
    {"rotation.y", ClipProperty::RotationY},
    {"rotation.z", ClipProperty::RotationZ},
    {"scale.x", ClipProperty::ScaleX},
    {"scale.y", ClipProperty::ScaleY},
    {"scale.z", ClipProperty::ScaleZ},
    {"size.x", ClipProperty::SizeX},
    {"size.y", ClipProperty::SizeY},
    {"anchoredPosition.x", ClipProperty::AnchoredX},
    {"anchoredPosition.y", ClipProperty::AnchoredY},
    {"color.r", ClipProperty::ColorR},
    {"color.g", ClipProperty::ColorG},
    {"color.b", ClipProperty::ColorB},
    {"color.a", ClipProperty::ColorA},
    {"fillAmount", ClipProperty::FillAmount},
    {"groupAlpha", ClipProperty::GroupAlpha},
    {"active", ClipProperty::Active},
    {"alpha", ClipProperty::ColorA},
}};

// The place of p within its group, used as a vector index: PositionZ counted from PositionX gives
// 2. This needs the enum to declare each group in a row, in x, y, z or r, g, b, a order.
int Channel(ClipProperty p, ClipProperty first) {
    return static_cast<int>(p) - static_cast<int>(first);
}

// Puts the place in front of a field error's message. Calls nest, so a bad curve in the fourth
// entry reads "curves[3]: curve: " and then the cause. Other exceptions pass through unchanged.
template <class F>
auto Within(std::string_view where, F&& decode) {
    try {
        return decode();
    } catch (const FieldError& error) {
        throw FieldError(fmt::format("{}: {}", where, error.what()));
    }
}

// The result refers into the given JSON and lives only as long as that does. An array of exactly
// max entries is accepted.
const nlohmann::json& ArrayOf(const nlohmann::json& object, const char* key, std::size_t max) {
    const auto& value = Required(object, key);
    if (!value.is_array()) {
        Detail::ExpectedButGot("an array", value);
    }
    if (value.size() > max) {
        throw FieldError(fmt::format("\"{}\" has more than {} entries", key, max));
    }
    return value;
}

}  // namespace

std::string_view ClipPropertyName(ClipProperty property) {
    for (const auto& [name, p] : kProperties) {
        if (p == property) {
            return name;
        }
    }
    return "?";
}

// Finds the first key later than time and steps back one. With keys at 0.5 and 1.0, time 0.9 gives
// the first key and 1.0 the second; a time before the first key also gives the first. Of keys with
// equal times the last one wins. The search needs keys in time order, which Decode enforces, and
// the pointer is good only while the keys stay unchanged.
const SpriteKey* SpriteTrack::At(float time) const {
    if (keys.empty()) {
        return nullptr;
    }
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const SpriteKey& key) { return t < key.time; });
    return next == keys.begin() ? &keys.front() : &*(next - 1);
}

// Answers, without changing the object, whether ApplyClipProperty would find the component it
// needs. The two switches must agree: a new property that depends on a component needs its case in
// both, since the default here says yes.
bool CanApplyClipProperty(const GameObject& object, ClipProperty p) {
    switch (p) {
        case ClipProperty::SizeX:
        case ClipProperty::SizeY:
        case ClipProperty::AnchoredX:
        case ClipProperty::AnchoredY:
            return object.GetRectTransform() != nullptr;
        case ClipProperty::ColorR:
        case ClipProperty::ColorG:
        case ClipProperty::ColorB:
        case ClipProperty::ColorA:
            return object.GetComponent<Graphic>() != nullptr;
        case ClipProperty::FillAmount:
            return object.GetComponent<Image>() != nullptr;
        case ClipProperty::GroupAlpha:
            return object.GetComponent<CanvasGroup>() != nullptr;
        default:
            return true;
    }
}

// Sets one channel by reading the whole vector or colour, replacing one part and writing it back,
// so the other channels keep their values. Returns false, with nothing changed, when the object
// lacks the component that the property belongs to.
bool ApplyClipProperty(GameObject& object, ClipProperty p, float value) {
    Transform& t = object.GetTransform();
    RectTransform* rect = object.GetRectTransform();
    switch (p) {
        case ClipProperty::PositionX:
        case ClipProperty::PositionY:
        case ClipProperty::PositionZ: {
            glm::vec3 v = t.LocalPosition();
            v[Channel(p, ClipProperty::PositionX)] = value;
            t.SetLocalPosition(v);
            return true;
        }
        case ClipProperty::RotationX:
        case ClipProperty::RotationY:
        case ClipProperty::RotationZ: {
            // On a RectTransform the z rotation goes through its own setter. Rotation about x and
            // y, and z on a plain transform, goes through the Euler angles below.
            if (rect != nullptr && p == ClipProperty::RotationZ) {
                rect->SetRotationZ(value);
                return true;
            }
            glm::vec3 v = t.LocalEulerAngles();
            v[Channel(p, ClipProperty::RotationX)] = value;
            t.SetLocalEulerAngles(v);
            return true;
        }
        case ClipProperty::ScaleX:
        case ClipProperty::ScaleY:
        case ClipProperty::ScaleZ: {
            glm::vec3 v = t.LocalScale();
            v[Channel(p, ClipProperty::ScaleX)] = value;
            t.SetLocalScale(v);
            return true;
        }
        case ClipProperty::SizeX:
        case ClipProperty::SizeY: {
            if (rect == nullptr) return false;
            glm::vec2 v = rect->SizeDelta();
            v[Channel(p, ClipProperty::SizeX)] = value;
            rect->SetSizeDelta(v);
            return true;
        }
        case ClipProperty::AnchoredX:
        case ClipProperty::AnchoredY: {
            if (rect == nullptr) return false;
            glm::vec2 v = rect->AnchoredPosition();
            v[Channel(p, ClipProperty::AnchoredX)] = value;
            rect->SetAnchoredPosition(v);
            return true;
        }
        case ClipProperty::ColorR:
        case ClipProperty::ColorG:
        case ClipProperty::ColorB:
        case ClipProperty::ColorA: {
            auto* graphic = object.GetComponent<Graphic>();
            if (graphic == nullptr) return false;
            Color c = graphic->GetColor();
            // The order of these pointers has to match the enum: ColorB has channel 2 and so
            // reaches c.b.
            float* channels[] = {&c.r, &c.g, &c.b, &c.a};
            *channels[Channel(p, ClipProperty::ColorR)] = value;
            graphic->SetColor(c);
            return true;
        }
        case ClipProperty::FillAmount: {
            auto* image = object.GetComponent<Image>();
            if (image == nullptr) return false;
            image->SetFillAmount(value);
            return true;
        }
        case ClipProperty::GroupAlpha: {
            auto* group = object.GetComponent<CanvasGroup>();
            if (group == nullptr) return false;
            group->SetAlpha(value);
            return true;
        }
        case ClipProperty::Active: {
            // A curve yields a float, so it is cut at one half: 0.5 is still inactive and 0.51 is
            // active. SetActive is called only on a change, not for each sample.
            const bool active = value > 0.5F;
            if (object.ActiveSelf() != active) {
                object.SetActive(active);
            }
            return true;
        }
    }
    return false;
}

// The result tells whether there was an Image to set, not whether the picture changed: a sprite
// already shown also returns true.
bool ApplySprite(GameObject& object, const std::string& sprite) {
    auto* image = object.GetComponent<Image>();
    if (image == nullptr) {
        return false;
    }
    if (image->Sprite() != sprite) {
        // Assigned in place, so swapping between a clip's pictures reuses the string's memory.
        image->sprite.assign(sprite);
        // The field was written directly, so the version is bumped here, and only when the name
        // differs.
        UIVersion::Bump(object);
    }
    return true;
}

// Uses time as given: neither length nor loop is looked at, so wrapping or clamping is up to the
// caller. Tracks are applied in list order, so when two drive the same property of one object, the
// later one stays.
void AnimationClip::SampleInto(GameObject& root, float time) const {
    for (const auto& c : curves) {
        if (GameObject* object = root.Find(c.path)) {
            ApplyClipProperty(*object, c.property, c.curve.Evaluate(time));
        }
    }
    for (const auto& s : sprites) {
        GameObject* object = root.Find(s.path);
        // The key is null for a track without keys, which then leaves the picture as it is.
        if (const SpriteKey* key = s.At(time); object != nullptr && key != nullptr) {
            ApplySprite(*object, key->sprite);
        }
    }
}

AnimationClip FieldCodec<AnimationClip>::Decode(const nlohmann::json& value) {
    if (!value.is_object()) {
        Detail::ExpectedButGot("a clip object", value);
    }
    OnlyKeys(value, {"length", "loop", "curves", "sprites", "events"}, "clip");
    AnimationClip clip;
    // Gathers the latest time among curves, sprite keys and events, as the default length: a curve
    // ending at 0.5, a sprite key at 0.8 and an event at 1.2 give 1.2. Starting from zero keeps it
    // from being negative and gives an empty clip length 0.
    float lastKey = 0.0F;
    if (value.contains("curves")) {
        const auto& curves = ArrayOf(value, "curves", AnimationClip::MaxTracks);
        for (std::size_t i = 0; i < curves.size(); ++i) {
            Within(fmt::format("curves[{}]", i), [&] {
                const auto& entry = curves[i];
                if (!entry.is_object()) {
                    Detail::ExpectedButGot("an object with \"path\", \"property\" and \"curve\"", entry);
                }
                OnlyKeys(entry, {"path", "property", "curve"}, "clip curve");
                ClipCurve c;
                // Indexing a const JSON object requires the key to exist, hence the contains check
                // before it. A missing path becomes an empty one.
                c.path = entry.contains("path") ? FieldCodec<std::string>::Decode(entry["path"]) : "";
                const auto& property = Required(entry, "property");
                const auto found = std::find_if(kProperties.begin(), kProperties.end(), [&](const auto& p) {
                    // The type is tested first because get_ref throws the JSON library's own error
                    // on a non-string. Such a value matches nothing and gets the same message as
                    // an unknown name.
                    return property.is_string() && p.first == property.get_ref<const std::string&>();
                });
                if (found == kProperties.end()) {
                    Detail::ExpectedButGot(
                        "a property such as \"position.x\", \"anchoredPosition.y\", \"color.a\", \"fillAmount\", "
                        "\"groupAlpha\" or \"active\"",
                        property);
                }
                c.property = found->second;
                // Required is called inside the lambda, so a missing curve is reported with the
                // same prefix as a malformed one.
                c.curve = Within("curve", [&] { return FieldCodec<AnimationCurve>::Decode(Required(entry, "curve")); });
                lastKey = std::max(lastKey, c.curve.EndTime());
                clip.curves.push_back(std::move(c));
                return 0;
            });
        }
    }
    if (value.contains("sprites")) {
        const auto& sprites = ArrayOf(value, "sprites", AnimationClip::MaxTracks);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            Within(fmt::format("sprites[{}]", i), [&] {
                const auto& entry = sprites[i];
                if (!entry.is_object()) {
                    Detail::ExpectedButGot("an object with \"path\" and \"keys\"", entry);
                }
                OnlyKeys(entry, {"path", "keys"}, "sprite track");
                SpriteTrack track;
                track.path = entry.contains("path") ? FieldCodec<std::string>::Decode(entry["path"]) : "";
                const auto& keys = ArrayOf(entry, "keys", AnimationCurve::MaxKeys);
                for (const auto& key : keys) {
                    if (!key.is_array() || key.size() != 2) {
                        Detail::ExpectedButGot("a key as [time, \"sprite\"]", key);
                    }
                    SpriteKey k{FieldCodec<float>::Decode(key[0]), FieldCodec<std::string>::Decode(key[1])};
                    // SpriteTrack::At does a binary search, so keys out of order are refused.
                    // Equal times pass: 0.5 after 0.5 is accepted, 0.4 after 0.5 is not.
                    if (!track.keys.empty() && k.time < track.keys.back().time) {
                        throw FieldError("sprite keys are in time order");
                    }
                    lastKey = std::max(lastKey, k.time);
                    track.keys.push_back(std::move(k));
                }
                clip.sprites.push_back(std::move(track));
                return 0;
            });
        }
    }
    if (value.contains("events")) {
        const auto& events = ArrayOf(value, "events", AnimationClip::MaxTracks);
        for (std::size_t i = 0; i < events.size(); ++i) {
            Within(fmt::format("events[{}]", i), [&] {
                const auto& entry = events[i];
                if (!entry.is_object()) {
                    Detail::ExpectedButGot("an object with \"time\" and \"name\"", entry);
                }
                OnlyKeys(entry, {"time", "name"}, "event");
                ClipEvent e{FieldCodec<float>::Decode(Required(entry, "time")),
                            FieldCodec<std::string>::Decode(Required(entry, "name"))};
                lastKey = std::max(lastKey, e.time);
                clip.events.push_back(std::move(e));
                return 0;
            });
        }
        // Events may be written in any order, unlike sprite keys. The stable sort keeps file order
        // among equal times: a at 1.0, b at 0.5 and c at 1.0 become b, a, c.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    // A written length wins even when it is shorter than the tracks: 1.0 stays 1.0 with a key at
    // 2.0.
    clip.length = value.contains("length")
                      ? Within("length", [&] { return FieldCodec<float>::Decode(value["length"]); })
                      : lastKey;
    // Only a written length can fail here, since lastKey starts at zero and only grows. Zero is
    // allowed.
    if (clip.length < 0.0F) {
        throw FieldError("length: a clip's length is not negative");
    }
    if (value.contains("loop")) {
        clip.loop = Within("loop", [&] { return FieldCodec<bool>::Decode(value["loop"]); });
    }
    return clip;
}

}  // namespace Platform
