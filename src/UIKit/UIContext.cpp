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

void UIContext::Reset() {
    soundPlayable_ = nullptr;
    assetSource_ = nullptr;
    UIViewBundle::ResetMain();
}

}  // namespace UIKit
