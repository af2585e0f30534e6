#pragma once

#include <string>
#include <vector>

#include "Platform/Scene/Component.h"
#include "UIKit/UIView.h"

namespace Platform {
class Image;
class RectTransform;
class Text;
class TypeRegistry;
}  // namespace Platform

namespace Velmora::Presentation {

// A text whose string is a localisation key, looked up when the object wakes.
class PlayLocalizedText : public Platform::Reflected<PlayLocalizedText, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "PlayLocalizedText";
    static void DescribeFields(Platform::FieldTable<PlayLocalizedText>& table);
    std::string key;

protected:
    void Awake() override;
};

// The stage card before the music: art, title and the one badge of the difficulty played.
class GameIntroView : public Platform::Reflected<GameIntroView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "GameIntroView";
    static void DescribeFields(Platform::FieldTable<GameIntroView>& table);
    Platform::Image* albumArt = nullptr;
    Platform::Text* songTitle = nullptr;
    // Normal, Wizard, Ultimate, in that order.
    std::vector<Platform::RectTransform*> difficultyBadges;
};

// The pause card; its buttons are hidden while it resumes, so nothing interrupts the resume.
class GamePauseView : public Platform::Reflected<GamePauseView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "GamePauseView";
    static void DescribeFields(Platform::FieldTable<GamePauseView>& table);
    Platform::RectTransform* buttons = nullptr;
};

// What sits over the highway while playing: the pause button (top right), the fever
// decoration and the judgement label. The heads-up display fills the rest of the screen.
class PlayView : public Platform::Reflected<PlayView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "PlayView";
    static void DescribeFields(Platform::FieldTable<PlayView>& table);
    Platform::RectTransform* feverDecoration = nullptr;
};

// The play scene's own component types, and the play transition's.
void RegisterPlaySceneTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
