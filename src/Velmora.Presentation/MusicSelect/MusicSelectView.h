#pragma once

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/IAssetSource.h"
#include "UIKit/UIView.h"

namespace Platform {
class Animator;
class Image;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

class ISpriteCacheManagement;
class MusicCollectionView;

// The home's root screen: the wheel and its details over the selected stage's album art,
// which cross-fades from one stage to the next.
class MusicSelectView : public Platform::Reflected<MusicSelectView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "MusicSelectView";
    static void DescribeFields(Platform::FieldTable<MusicSelectView>& table);
    static constexpr float TransitionSpeed = 2.0f;

    ~MusicSelectView() override;

    // Pictures shown here are counted as held, so the asset manager keeps them until released.
    void SetSpriteCache(ISpriteCacheManagement* cache) { spriteCache_ = cache; }
    // Only the latest request is shown once the running cross-fade ends; a path that cannot be
    // loaded leaves the art as it is.
    void ChangeArtworkWithTransition(const std::string& path);
    const UIKit::SpritePtr& CurrentArtwork() const { return shownSprite_; }
    bool IsTransiting() const { return currentTaskSprite != nullptr; }
    // The start button comes and goes through `playViewAnimator`'s "appear", once it runs.
    void SetPlayButtonShown(bool shown) { playShown_ = shown; }
    // One frame of the cross-fade.
    void Advance(float deltaTime);

    MusicCollectionView* collectionView = nullptr;
    Platform::Text* playerRankText = nullptr;
    Platform::Text* maxPlayerRankText = nullptr;
    Platform::Text* characterNameText = nullptr;
    Platform::Image* artworkImage = nullptr;
    Platform::Image* characterIcon = nullptr;
    Platform::Animator* playViewAnimator = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Platform::Image* MakeArtwork();
    void StartTransition(UIKit::SpritePtr sprite);
    void FinishTransition();
    void Retain(const UIKit::SpritePtr& sprite);
    void Release(UIKit::SpritePtr& sprite);

    ISpriteCacheManagement* spriteCache_ = nullptr;
    Foundation::CompositeSubscription switchDisposables;
    Platform::Image* currentArtwork = nullptr;
    Platform::Image* nextArtwork = nullptr;
    UIKit::SpritePtr shownSprite_;
    UIKit::SpritePtr currentTaskSprite;
    UIKit::SpritePtr nextTaskSprite;
    float alpha_ = 0.0f;
    bool playShown_ = false;
};

}  // namespace Velmora::Presentation
