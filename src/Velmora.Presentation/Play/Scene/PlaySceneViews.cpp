/*
 * Ties the play scene's views to the reflection system: each DescribeFields pairs a field name
 * with a member, and one function registers the types. The only behaviour at run time is the
 * localised text, which replaces its own string on waking.
 */
#include "Velmora.Presentation/Play/Scene/PlaySceneViews.h"

#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"
#include "Velmora.Presentation/Play/Input/PlayInputTypes.h"
#include "Velmora.Presentation/Transitions/PlaySceneTransition.h"

namespace Velmora::Presentation {

void PlayLocalizedText::DescribeFields(Platform::FieldTable<PlayLocalizedText>& table) {
    table.Field("key", &PlayLocalizedText::key);
}

// The Text must sit on the same object. Without one, or with an empty key, the template's own
// string stays. The lookup happens once, so a key changed later has no effect on the text shown.
void PlayLocalizedText::Awake() {
    if (auto* text = Owner().GetComponent<Platform::Text>(); text != nullptr && !key.empty())
        text->SetText(LocalizeHelper::Get(key));
}

// A field that is not filled in stays null, or an empty list for the badges, which is why the
// controller tests each part before using it.
void GameIntroView::DescribeFields(Platform::FieldTable<GameIntroView>& table) {
    table.Field("albumArt", &GameIntroView::albumArt)
        .Field("songTitle", &GameIntroView::songTitle)
        .Field("difficultyBadges", &GameIntroView::difficultyBadges);
}

void GamePauseView::DescribeFields(Platform::FieldTable<GamePauseView>& table) {
    table.Field("buttons", &GamePauseView::buttons);
}

void PlayView::DescribeFields(Platform::FieldTable<PlayView>& table) {
    table.Field("feverDecoration", &PlayView::feverDecoration);
}

// The transition comes from another folder but is registered here too, and the input types add
// themselves through their own function, so one call covers all three groups.
void RegisterPlaySceneTypes(Platform::TypeRegistry& registry) {
    registry.Register<PlayLocalizedText>();
    registry.Register<GameIntroView>();
    registry.Register<GamePauseView>();
    registry.Register<PlayView>();
    registry.Register<PlaySceneTransition>();
    RegisterPlayInputTypes(registry);
}

}  // namespace Velmora::Presentation
