#pragma once

namespace UIKit {

class IAssetSource;
class IUISoundPlayable;

// The one access point of views to assets and UI sounds, installed at start-up. It holds
// what is installed without owning it; the composition root that installs it owns it.
class UIContext {
public:
    static UIContext& Main();

    IUISoundPlayable* SoundPlayable() const { return soundPlayable_; }
    IAssetSource* AssetSource() const { return assetSource_; }

    void Install(IUISoundPlayable& soundPlayable) { soundPlayable_ = &soundPlayable; }
    // Views come from the new source from now on: the view bundle reloads its repository.
    void Install(IAssetSource& assetSource);
    // Forgets both, for a restart or between tests.
    void Reset();

private:
    IUISoundPlayable* soundPlayable_ = nullptr;
    IAssetSource* assetSource_ = nullptr;
};

}  // namespace UIKit
