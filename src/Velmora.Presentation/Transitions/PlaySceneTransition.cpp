/*
 * Fades between scenes like FadeTransition while showing a card for the chosen character. Show
 * fills the card from master data; Transite asks for the Entry animation before the fade begins,
 * and WillReveal for Exit when the next scene is in. LateUpdate hands the waiting trigger to the
 * animator.
 */
#include "Velmora.Presentation/Transitions/PlaySceneTransition.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"

namespace Velmora::Presentation {

void PlaySceneTransition::DescribeFields(Platform::FieldTable<PlaySceneTransition>& table) {
    table.Field("figure", &PlaySceneTransition::figure)
        .Field("background", &PlaySceneTransition::background)
        .Field("characterName", &PlaySceneTransition::characterName)
        .Field("message", &PlaySceneTransition::message)
        .Field("animator", &PlaySceneTransition::animator);
}

// A line for this character and stage wins over a general one, and the first match in list order
// is taken. For character 3 on stage 7, a (3, 7) line is used if there is one, else the first
// general line of character 3, else empty text.
std::string PlaySceneTransition::MessageFor(const IMasterRepository& master, std::int32_t mstCharacterId,
                                            std::int32_t mstMusicStageId) {
    for (const auto& line : master.CharacterStageMessages()) {
        if (line->MstCharacterId() == mstCharacterId && line->MstStageId() == mstMusicStageId) return line->Message();
    }
    for (const auto& line : master.CharacterMessages()) {
        if (line->MstCharacterId() == mstCharacterId) return line->Message();
    }
    return {};
}

void PlaySceneTransition::Show(const IMasterRepository& master, std::int32_t mstMusicStageVariantId,
                               std::int32_t mstCharacterVariantId) {
    const auto character = FirstWithId(master.CharacterVariants(), mstCharacterVariantId);
    // No play chosen yet (the scene then starts one of its own): the card shows no one.
    for (Platform::Image* image : {figure, background}) {
        if (image != nullptr) image->Owner().SetActive(character != nullptr);
    }
    if (character == nullptr) return;
    const auto variant = FirstWithId(master.MusicStageVariants(), mstMusicStageVariantId);
    if (figure != nullptr) figure->SetSprite(character->ImagePath());
    if (background != nullptr) background->SetSprite(character->ImagePath());
    if (characterName != nullptr) characterName->SetText(character->Name());
    if (message != nullptr)
        message->SetText(MessageFor(master, character->MstCharacterId(), variant ? variant->MstMusicStageId() : 0));
}

void PlaySceneTransition::Transite(const std::string& from, const std::string& to, SceneCompletion completion) {
    if (IsTransition()) return;
    // Comes before the base call, which can reach WillReveal at once when there is no scene to
    // leave and the target is loaded; Exit would then precede Entry.
    Trigger("Entry");
    FadeTransition::Transite(from, to, std::move(completion));
}

void PlaySceneTransition::WillReveal() {
    Trigger("Exit");
}

void PlaySceneTransition::LateUpdate() {
    FadeTransition::LateUpdate();
    // One whole frame first: the card's machine is adopted on its first update.
    if (pending_ == nullptr || framesSeen_++ < 1) return;
    // The counter moves only while a trigger waits: at 0 the first such update returns and leaves
    // 1, and the next one gets here.
    if (animator != nullptr) animator->SetTrigger(pending_);
    pending_ = nullptr;
}

}  // namespace Velmora::Presentation
