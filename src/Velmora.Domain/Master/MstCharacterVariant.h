/*
 * Wraps a filled set of fields as a read-only master variant, so loading code can set values by
 * name and then freeze them.
 */
#pragma once

#include <utility>

#include "Velmora.Domain/Master/IMstCharacterVariant.h"

namespace Velmora {

class MstCharacterVariant final : public IMstCharacterVariant {
public:
    // Named fields keep the four neighbouring strings from being swapped, as could happen in a
    // long constructor call.
    struct Fields {
        std::int32_t id = 0;
        std::int32_t mstCharacterId = 0;
        std::string name;
        std::string imagePath;
        std::string iconPath;
        std::string cutinAssetPath;
        // Left at 0, the variant counts as owned from the start, so set it for one that must be
        // earned.
        std::int32_t activationRequiredExp = 0;
        std::int32_t playingPresetId = 0;
    };

    // Takes the fields by value, so a caller can move them in and avoid copying the strings.
    explicit MstCharacterVariant(Fields fields) : f(std::move(fields)) {}

    std::int32_t Id() const override { return f.id; }
    std::int32_t MstCharacterId() const override { return f.mstCharacterId; }
    const std::string& Name() const override { return f.name; }
    const std::string& ImagePath() const override { return f.imagePath; }
    const std::string& IconPath() const override { return f.iconPath; }
    const std::string& CutinAssetPath() const override { return f.cutinAssetPath; }
    std::int32_t ActivationRequiredExp() const override { return f.activationRequiredExp; }
    std::int32_t PlayingPresetId() const override { return f.playingPresetId; }

private:
    Fields f;
};

}  // namespace Velmora
