#pragma once

#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Scene/GameObject.h"
#include "UIKit/UIViewController.h"

namespace Velmora::Presentation {

// What the HUD's warm-up asks of each view that comes and goes.
class IHudOverlay {
public:
    virtual ~IHudOverlay() = default;
    // Shown, too faint to see, for the HUD's first frames: everything the renderer makes on a
    // view's first drawing (shaped texts, bound pictures, room in its lists) is made before
    // play rather than when the view first comes.
    virtual void BeginWarmUp() = 0;
    // Hidden again, waiting for its first showing.
    virtual void EndWarmUp() = 0;
};

// A HUD view that comes and goes many times in one play (the fever gauge, the fever banner, a
// cut-in): its view is made once, when the HUD is attached, and from then on shown with its
// "appear" and hidden again after its "disappear", never instantiated nor destroyed, so a
// showing allocates nothing. Hidden means its object is inactive. Showing it again while it is
// still on screen plays "appear" again from the start (its template's "appear" is a transition
// from any state).
template <class V>
class HudOverlayController : public UIKit::UIViewController<V>, public IHudOverlay {
public:
    // Loads the view (ViewDidLoad) and puts it, hidden, under `parent`.
    void Build(Platform::GameObject& parent) {
        this->PlaceView(parent);
        this->View()->Owner().SetActive(false);
    }

    bool IsShowing() const { return showing_; }
    bool IsLeaving() const { return leaving_; }

    void Present() {
        if (!this->IsViewLoaded()) return;  // gone with the scene
        if (warming_) EndWarmUp();
        V* view = this->ActualView();
        const unsigned generation = ++generation_;
        showing_ = true;
        leaving_ = false;
        view->Owner().SetActive(true);
        view->Owner().SetAsLastSibling();  // the newest showing in front
        WillPresent();
        this->BeginAppearanceTransition(true, true);
        // An animation still running (a disappear) completes here, as a past generation.
        view->Animate("appear", [this, generation] {
            if (generation != generation_) return;
            this->EndAppearanceTransition();
            DidAppearInHud();
        });
    }

    // Nothing happens to a view that is hidden or already leaving.
    void Withdraw(bool animated) {
        if (!showing_ || leaving_ || !this->IsViewLoaded()) return;
        const unsigned generation = ++generation_;
        leaving_ = true;
        this->BeginAppearanceTransition(false, animated);
        auto finish = [this, generation] {
            if (generation != generation_) return;
            showing_ = false;
            leaving_ = false;
            this->EndAppearanceTransition();
            if (this->IsViewLoaded()) this->View()->Owner().SetActive(false);
        };
        if (animated)
            this->View()->Animate("disappear", finish);
        else
            finish();
    }

    void BeginWarmUp() override {
        if (!this->IsViewLoaded()) return;
        V* view = this->ActualView();
        view->Owner().SetActive(true);
        // Its parts that only its animations show are drawn too, then hidden again.
        view->Owner().Walk(true, [this, &view](const Platform::GameObject& object) {
            if (&object != &view->Owner() && !object.ActiveSelf())
                hiddenParts_.push_back(const_cast<Platform::GameObject*>(&object));
            return true;
        });
        for (Platform::GameObject* part : hiddenParts_) part->SetActive(true);
        animator_ = view->Owner().template GetComponent<Platform::Animator>();
        if (animator_ != nullptr) {
            // Its first step builds the machine's state; held still, so its first state's
            // transparency does not hide the view from the renderer.
            animator_->Advance(0.0f);
            animator_->SetEnabled(false);
        }
        restingAlpha_ = view->Alpha();
        view->SetAlpha(kWarmUpAlpha);
        warming_ = true;
    }

    void EndWarmUp() override {
        if (!warming_ || !this->IsViewLoaded()) return;
        warming_ = false;
        V* view = this->ActualView();
        for (Platform::GameObject* part : hiddenParts_) part->SetActive(false);
        hiddenParts_.clear();
        view->SetAlpha(restingAlpha_);
        if (animator_ != nullptr) animator_->SetEnabled(true);
        if (!showing_) view->Owner().SetActive(false);
    }

    // Below one step of an 8-bit alpha: drawn, never seen.
    static constexpr float kWarmUpAlpha = 1.0f / 1024.0f;

protected:
    // Before each showing, with the view active.
    virtual void WillPresent() {}
    // After the "appear" of a showing that nothing has overtaken.
    virtual void DidAppearInHud() {}

private:
    Platform::Animator* animator_ = nullptr;
    std::vector<Platform::GameObject*> hiddenParts_;  // while warming
    float restingAlpha_ = 1.0f;
    unsigned generation_ = 0;
    bool showing_ = false;
    bool leaving_ = false;
    bool warming_ = false;
};

}  // namespace Velmora::Presentation
