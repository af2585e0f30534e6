/*
 * Cross-fades album art between two images cloned from a template. A loaded sprite waits in
 * nextTaskSprite, moves to currentTaskSprite while its image fades in, and ends in shownSprite_
 * when the fade is over; a newer request replaces only the waiting one. Each sprite is retained
 * once, on arrival, and that one hold travels with the pointer until Release drops it. Update
 * drives the fade through Advance.
 */
#include "Velmora.Presentation/MusicSelect/MusicSelectView.h"

#include <algorithm>

#include "Platform/Animation/Animator.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/UITime.h"
#include "UIKit/UIContext.h"
#include "Velmora.Presentation/Assets/ISpriteCacheManagement.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionView.h"

namespace Velmora::Presentation {

void MusicSelectView::DescribeFields(Platform::FieldTable<MusicSelectView>& table) {
    table.Field("collectionView", &MusicSelectView::collectionView)
        .Field("playerRankText", &MusicSelectView::playerRankText)
        .Field("maxPlayerRankText", &MusicSelectView::maxPlayerRankText)
        .Field("characterNameText", &MusicSelectView::characterNameText)
        .Field("artworkImage", &MusicSelectView::artworkImage)
        .Field("characterIcon", &MusicSelectView::characterIcon)
        .Field("playViewAnimator", &MusicSelectView::playViewAnimator);
}

MusicSelectView::~MusicSelectView() = default;

void MusicSelectView::Awake() {
    UIView::Awake();
    if (artworkImage == nullptr) return;
    // The template's image is only the pattern of the working ones.
    artworkImage->SetSprite("");
    artworkImage->SetColor(Platform::Color{1, 1, 1, 0});
    artworkImage->Owner().SetActive(false);
    currentArtwork = MakeArtwork();
}

Platform::Image* MusicSelectView::MakeArtwork() {
    Platform::GameObject* parent = artworkImage->Owner().Parent();
    if (parent == nullptr) return nullptr;
    // Index 0 puts the clone first among its siblings, behind them; StartTransition then raises a
    // new one just above the shown art.
    Platform::GameObject& made = parent->AddChild(artworkImage->Owner().Clone(), 0);
    made.SetActive(true);
    auto* image = made.GetComponent<Platform::Image>();
    image->SetColor(Platform::Color{1, 1, 1, 0});
    return image;
}

void MusicSelectView::ChangeArtworkWithTransition(const std::string& path) {
    // Drops the earlier load first, so a slow answer to an old request cannot replace a newer one.
    // This happens even when the new path is empty.
    switchDisposables.Dispose();
    UIKit::IAssetSource* source = UIKit::UIContext::Main().AssetSource();
    if (source == nullptr || path.empty()) return;
    switchDisposables += source->GetSpriteAsObservable(path)->Subscribe(
        [this](const UIKit::SpritePtr& sprite) {
            // A sprite already waiting is held once; retaining it again would leave a hold that
            // nothing releases.
            if (sprite == nullptr || sprite == nextTaskSprite) return;
            Release(nextTaskSprite);
            nextTaskSprite = sprite;
            Retain(nextTaskSprite);
        },
        // Missing art is not worth an alert: the stage before stays behind the wheel.
        [](std::exception_ptr) {});
}

void MusicSelectView::Update() {
    // The animator builds its machine when it wakes, which may come after this view's first frame.
    if (playViewAnimator != nullptr && playViewAnimator->Controller() != nullptr)
        playViewAnimator->SetBool("appear", playShown_);
    Advance(Platform::UITime::DeltaTime());
}

void MusicSelectView::Advance(float deltaTime) {
    if (currentTaskSprite == nullptr && nextTaskSprite != nullptr) {
        UIKit::SpritePtr sprite = std::move(nextTaskSprite);
        nextTaskSprite = nullptr;
        StartTransition(std::move(sprite));
    }
    if (currentTaskSprite == nullptr || nextArtwork == nullptr) return;
    // At speed 2 a fade takes half a second: a first frame of 0.1 s adds 0.2, leaving the old art
    // at 0.8 and the new at 0.2.
    alpha_ = std::clamp(alpha_ + TransitionSpeed * deltaTime, 0.0f, 1.0f);
    if (currentArtwork != nullptr) currentArtwork->SetColor(Platform::Color{1, 1, 1, 1.0f - alpha_});
    nextArtwork->SetColor(Platform::Color{1, 1, 1, alpha_});
    if (alpha_ >= 1.0f) FinishTransition();
}

void MusicSelectView::StartTransition(UIKit::SpritePtr sprite) {
    // The hold taken on arrival must be given back here, since this sprite will not reach
    // shownSprite_.
    if (sprite == shownSprite_ || currentArtwork == nullptr) {
        Release(sprite);
        return;
    }
    currentTaskSprite = std::move(sprite);
    nextArtwork = MakeArtwork();
    // Above the shown art, still behind everything else.
    nextArtwork->Owner().SetSiblingIndex(currentArtwork->Owner().SiblingIndex() + 1);
    nextArtwork->SetSprite(currentTaskSprite->Path());
    alpha_ = 0.0f;
}

void MusicSelectView::FinishTransition() {
    // OnEnable can call this in mid-fade, so full opacity is set here and not assumed.
    nextArtwork->SetColor(Platform::Color{1, 1, 1, 1});
    // The old sprite's hold goes before shownSprite_ is overwritten; afterwards nothing here would
    // point to it.
    Release(shownSprite_);
    currentArtwork->Owner().Destroy();
    currentArtwork = nextArtwork;
    nextArtwork = nullptr;
    shownSprite_ = std::move(currentTaskSprite);
    currentTaskSprite = nullptr;
}

void MusicSelectView::OnEnable() {
    UIView::OnEnable();
    // A cross-fade cut off by the screen going away is not resumed half done.
    if (currentTaskSprite != nullptr && nextArtwork != nullptr) FinishTransition();
}

void MusicSelectView::OnDestroy() {
    // Comes before the releases: a load that finished later would call back into this view and
    // retain a sprite again.
    switchDisposables.Dispose();
    Release(shownSprite_);
    Release(currentTaskSprite);
    Release(nextTaskSprite);
    UIView::OnDestroy();
}

void MusicSelectView::Retain(const UIKit::SpritePtr& sprite) {
    if (spriteCache_ != nullptr && sprite != nullptr) spriteCache_->Retain(sprite);
}

// Clears the caller's pointer even without a cache, so a second call on the same variable releases
// nothing.
void MusicSelectView::Release(UIKit::SpritePtr& sprite) {
    if (spriteCache_ != nullptr && sprite != nullptr) spriteCache_->Release(sprite);
    sprite = nullptr;
}

}  // namespace Velmora::Presentation
