/*
 * Points the engine's video player at a tutorial clip and hides the loading indicator when
 * playback reports its start.
 */
#include "Velmora.Presentation/Tutorial/TutorialVideoPlayer.h"

#include "Foundation/Log/Log.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Video/VideoPlayer.h"

namespace Velmora::Presentation {

void TutorialVideoPlayer::DescribeFields(Platform::FieldTable<TutorialVideoPlayer>& table) {
    table.Field("player", &TutorialVideoPlayer::player)
        .Field("loadingObj", &TutorialVideoPlayer::loadingObj)
        .Field("clip", &TutorialVideoPlayer::clip);
}

void TutorialVideoPlayer::Start() {
    // With no clip set, nothing plays until StartPlay is called with a name.
    if (!clip.empty()) StartPlay(clip);
}

void TutorialVideoPlayer::StartPlay(const std::string& clipName) {
    if (player == nullptr) {
        Foundation::Log::Warning("{} : the tutorial film has no video player", Owner().Path());
        return;
    }
    player->SetPath(std::string(Folder) + clipName);
    player->SetAudioEnabled(false);
    player->SetTimeReference(Platform::VideoTimeReference::Freerun);
    // Subscribed before Play so that the start cannot be missed; held in a member because a
    // dropped subscription hears nothing.
    started_ = player->Started().Subscribe([this](Foundation::Unit) {
        if (loadingObj != nullptr) loadingObj->SetActive(false);
    });
    player->Play();
}

}  // namespace Velmora::Presentation
