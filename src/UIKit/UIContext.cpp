/*
 * Holds the installed services as plain pointers and remakes the view bundle whenever the asset
 * source changes, so views do not keep coming from the old one.
 */
#include "UIKit/UIContext.h"

#include "UIKit/UIViewBundle.h"

namespace UIKit {

UIContext& UIContext::Main() {
    static UIContext main;
    return main;
}

void UIContext::Install(IAssetSource& assetSource) {
    assetSource_ = &assetSource;
    UIViewBundle::ResetMain();
}

void UIContext::Uninstall(const IAssetSource& assetSource) {
    // If B has replaced A, a late Uninstall of A leaves B installed.
    if (assetSource_ == &assetSource) {
        assetSource_ = nullptr;
        UIViewBundle::ResetMain();
    }
}

void UIContext::Uninstall(const Platform::TweenService& tweens) {
    if (tweens_ == &tweens) {
        tweens_ = nullptr;
    }
}

void UIContext::Reset() {
    soundPlayable_ = nullptr;
    assetSource_ = nullptr;
    tweens_ = nullptr;
    UIViewBundle::ResetMain();
}

}  // namespace UIKit
