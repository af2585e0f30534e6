#pragma once

namespace Platform {
class TweenService;
}

namespace UIKit {

class IAssetSource;
class IUISoundPlayable;

// The one access point of views to assets, UI sounds and the tweens their transitions run on,
// installed at start-up. It holds what is installed without owning it; the composition root
// that installs it owns it, and uninstalls it if it goes first.
class UIContext {
public:
    static UIContext& Main();

    IUISoundPlayable* SoundPlayable() const { return soundPlayable_; }
    IAssetSource* AssetSource() const { return assetSource_; }
    Platform::TweenService* Tweens() const { return tweens_; }

    void Install(IUISoundPlayable& soundPlayable) { soundPlayable_ = &soundPlayable; }
    // Views come from the new source from now on: the view bundle reloads its repository.
    void Install(IAssetSource& assetSource);
    void Install(Platform::TweenService& tweens) { tweens_ = &tweens; }
    // Forgets it if it is the one installed (an owner that goes before the context).
    void Uninstall(const IAssetSource& assetSource);
    void Uninstall(const Platform::TweenService& tweens);
    // Forgets everything, for a restart or between tests.
    void Reset();

private:
    IUISoundPlayable* soundPlayable_ = nullptr;
    IAssetSource* assetSource_ = nullptr;
    Platform::TweenService* tweens_ = nullptr;
};

}  // namespace UIKit
