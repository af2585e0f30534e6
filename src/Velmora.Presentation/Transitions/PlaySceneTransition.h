#pragma once

#include <string>

#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Presentation/Transitions/FadeTransition.h"

namespace Platform {
class Animator;
class Image;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

// The way into a play: the fade's cover carries a card of the chosen character (figure,
// backdrop, name and one line of theirs for the stage). The card plays "Entry" as the cover
// comes and "Exit" as it goes; the scene steps are the fade's.
class PlaySceneTransition : public Platform::Reflected<PlaySceneTransition, FadeTransition> {
public:
    static constexpr std::string_view TypeName = "PlaySceneTransition";
    static void DescribeFields(Platform::FieldTable<PlaySceneTransition>& table);

    // The first line the character has for this stage, else their first line at all.
    static std::string MessageFor(const IMasterRepository& master, std::int32_t mstCharacterId,
                                  std::int32_t mstMusicStageId);
    // Fills the card from the stage variant and character variant being played.
    void Show(const IMasterRepository& master, std::int32_t mstMusicStageVariantId, std::int32_t mstCharacterVariantId);

    void Transite(const std::string& from, const std::string& to, SceneCompletion completion) override;

    Platform::Image* figure = nullptr;
    Platform::Image* background = nullptr;
    Platform::Text* characterName = nullptr;
    Platform::Text* message = nullptr;
    Platform::Animator* animator = nullptr;

protected:
    void LateUpdate() override;
    void WillReveal() override;

private:
    // The card's state machine takes its machine on its first frame: triggers wait for the end of it.
    void Trigger(const char* name) { pending_ = name; }
    const char* pending_ = nullptr;
    int framesSeen_ = 0;
};

}  // namespace Velmora::Presentation
