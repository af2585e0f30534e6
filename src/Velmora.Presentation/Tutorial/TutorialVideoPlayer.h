#pragma once

#include <string>
#include <string_view>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/FieldTable.h"

namespace Platform {
class GameObject;
class VideoPlayer;
}  // namespace Platform

namespace Velmora::Presentation {

// Plays a tutorial film ("TutorialVideo/<clip>" in the resources) on the engine's video player
// beside it, silent and on its own clock; the loading indicator goes once the first picture is up.
class TutorialVideoPlayer : public Platform::Reflected<TutorialVideoPlayer, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "TutorialVideoPlayer";
    static constexpr std::string_view Folder = "TutorialVideo/";
    static void DescribeFields(Platform::FieldTable<TutorialVideoPlayer>& table);

    void StartPlay(const std::string& clipName);

    Platform::VideoPlayer* player = nullptr;
    Platform::GameObject* loadingObj = nullptr;
    std::string clip;

protected:
    void Start() override;

private:
    Foundation::Subscription started_;
};

}  // namespace Velmora::Presentation
