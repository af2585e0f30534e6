#include "Platform/Render3D/OverLife.h"

#include "Platform/Render/ColorField.h"
#include "Platform/Scene/FieldCodec.h"

#include <algorithm>

namespace Platform {

namespace {
// Index of the first key whose time is above t, over keys sorted by time.
template <class Keys, class TimeOf>
std::size_t Upper(const Keys& keys, float t, TimeOf timeOf) {
    std::size_t i = 0;
    while (i < keys.size() && timeOf(keys[i]) <= t) ++i;
    return i;
}

void CheckAscending(const std::vector<float>& times) {
    if (!std::is_sorted(times.begin(), times.end())) throw FieldError("key times must ascend");
}
}  // namespace

float FloatOverLife::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    std::size_t i = Upper(keys, t, [](const glm::vec2& k) { return k.x; });
    if (i == 0) return keys.front().y;
    if (i == keys.size()) return keys.back().y;
    const glm::vec2& a = keys[i - 1];
    const glm::vec2& b = keys[i];
    float span = b.x - a.x;
    return span <= 0.0f ? b.y : a.y + (b.y - a.y) * ((t - a.x) / span);
}

FloatOverLife FloatOverLife::Decode(const nlohmann::json& value) {
    if (value.is_number()) return FloatOverLife(value.get<float>());
    FloatOverLife curve;
    curve.keys = FieldCodec<std::vector<glm::vec2>>::Decode(value);
    std::vector<float> times;
    for (const auto& k : curve.keys) times.push_back(k.x);
    CheckAscending(times);
    return curve;
}

Color ColorOverLife::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    std::size_t i = Upper(keys, t, [](const Key& k) { return k.time; });
    if (i == 0) return keys.front().color;
    if (i == keys.size()) return keys.back().color;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    float span = b.time - a.time;
    float f = span <= 0.0f ? 1.0f : (t - a.time) / span;
    auto mix = [f](float x, float y) { return x + (y - x) * f; };
    return {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)};
}

ColorOverLife ColorOverLife::Decode(const nlohmann::json& value) {
    if (!value.is_array() || (value.size() == 4 && value[0].is_number())) {
        return ColorOverLife(FieldCodec<Color>::Decode(value));
    }
    ColorOverLife gradient;
    std::vector<float> times;
    for (const auto& key : value) {
        if (!key.is_object() || !key.contains("time") || !key.contains("color") || !key["time"].is_number()) {
            Detail::ExpectedButGot("{\"time\": number, \"color\": colour}", key);
        }
        gradient.keys.push_back({key["time"].get<float>(), FieldCodec<Color>::Decode(key["color"])});
        times.push_back(gradient.keys.back().time);
    }
    CheckAscending(times);
    return gradient;
}

}  // namespace Platform
