#pragma once

#include "Platform/Input/PointerEvents.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/FieldTable.h"
#include "Velmora.Domain/UseCases/MusicSelect/MusicSelectItems.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionInterfaces.h"

namespace Platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

// One stage on the wheel; the wheel recycles cells as they leave its buffered range.
class MusicCollectionCell : public Platform::Reflected<MusicCollectionCell, Platform::Component>,
                            public Platform::IPointerClickHandler {
public:
    static constexpr std::string_view TypeName = "MusicCollectionCell";
    static void DescribeFields(Platform::FieldTable<MusicCollectionCell>& table);

    void Show(const MusicStageSelectItem& item);
    // Brighter and larger the nearer it stands to the wheel's centre.
    void SetFocus(float distance, bool selected);
    void OnPointerClick(Platform::PointerEventData& event) override;

    Platform::RectTransform* rectTransform = nullptr;
    Platform::Text* musicNameText = nullptr;
    Platform::Text* stageNumberText = nullptr;
    Platform::GameObject* lockPanel = nullptr;
    Platform::Text* userRankText = nullptr;
    Platform::GameObject* completeLabel = nullptr;
    Platform::GameObject* focusFrame = nullptr;

    IMusicCollectionCellDelegate* tapDdelegate = nullptr;
    int Index = 0;
};

// A difficulty button's two looks; only the selected difficulty's is on.
class DifficultyToggleImage : public Platform::Reflected<DifficultyToggleImage, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "DifficultyToggleImage";
    static void DescribeFields(Platform::FieldTable<DifficultyToggleImage>& table);

    void SetOn(bool value);

    Platform::GameObject* on = nullptr;
    Platform::GameObject* off = nullptr;
};

}  // namespace Velmora::Presentation
