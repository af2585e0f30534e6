/*
 * Feeds the life bar from two streams of the view model. Hit points drive the text, the particles
 * and the damage animation, while the rate drives the bar and the danger view. remembered_ holds
 * the previous hit points, which tell a heal from a loss.
 */
#include "Velmora.Presentation/Play/Hud/HitPointViewController.h"

#include <array>
#include <charconv>

#include "Platform/Animation/Animator.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Play/Hud/HudDigits.h"
#include "Velmora.Presentation/Play/Hud/HudParticles.h"

namespace Velmora::Presentation {

void HitPointViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    viewModel_ = source_->GetHitPointViewModel();
    // Set before subscribing; a value delivered at once would otherwise look like a heal from
    // zero.
    remembered_ = viewModel_->CurrentHitPointValue();
    // The red bar starts level with the life, at 0.8 for 80 of 100, so that loading does not set
    // it draining. The casts keep the division from being a whole-number one.
    if (HitPointView* view = ActualView(); view != nullptr && view->redBar != nullptr)
        view->redBar->SetFillAmount(static_cast<float>(remembered_) / static_cast<float>(viewModel_->MaxHitPoint()));
    subscriptions_ += viewModel_->CurrentHitPoint().Subscribe([this](const int& h) { OnHitPoint(h); });
    subscriptions_ += viewModel_->HitPointRate().Subscribe([this](const float& r) { OnRate(r); });
}

void HitPointViewController::ViewDidUnload() {
    subscriptions_.Dispose();
    UIViewController::ViewDidUnload();
}

void HitPointViewController::OnHitPoint(int hitPoint) {
    HitPointView* view = ActualView();
    if (view == nullptr) return;
    if (hitPoint > remembered_ && view->healParticle != nullptr) view->healParticle->Emit(ParticlesPerChange);
    if (hitPoint < remembered_) {
        if (view->damageParticle != nullptr) view->damageParticle->Emit(ParticlesPerChange);
        if (view->damageAnimator != nullptr) view->damageAnimator->SetTrigger("Damage");
    }
    if (view->hpText != nullptr) {
        // "{0}/{1}" without a formatter's allocation.
        std::array<char, 32> buffer{};
        // An int takes at most 11 characters, sign included, so 14 is ample; with the slash and
        // the maximum the text needs 23 of the 32, and neither conversion can run out of room.
        char* at = std::to_chars(buffer.data(), buffer.data() + 14, hitPoint).ptr;
        *at++ = '/';
        at = std::to_chars(at, buffer.data() + buffer.size(), viewModel_->MaxHitPoint()).ptr;
        view->hpText->SetText(std::string_view(buffer.data(), static_cast<std::size_t>(at - buffer.data())));
    }
    // Updated last, since the comparisons above need the old value.
    remembered_ = hitPoint;
}

void HitPointViewController::OnRate(float rate) {
    HitPointView* view = ActualView();
    if (view == nullptr) return;
    if (view->hpSlider != nullptr) view->hpSlider->SetFillAmount(rate);
    // The limit itself counts as danger: 0.2 shows the view and 0.21 hides it.
    if (view->dangerView != nullptr) view->dangerView->SetActive(rate <= DangerRate);
}

}  // namespace Velmora::Presentation
