/*
 * Paints the fever chance gauge from values handed in by its controller. ShowRate drives the bar's
 * fill, tint and sparks, while ShowTriggered swaps the bar for the ready objects; neither reads
 * what the other set, so they can come in either order. The widgets are bound by name through
 * DescribeFields, and a widget the template leaves out is skipped.
 */
#include "Velmora.Presentation/Play/Hud/FeverChanceView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/ColorField.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Play/Hud/HudParticles.h"

namespace Velmora::Presentation {

void FeverChanceView::DescribeFields(Platform::FieldTable<FeverChanceView>& t) {
    t.Field("sliderView", &FeverChanceView::sliderView);
    t.Field("feverSlider", &FeverChanceView::feverSlider);
    t.Field("allReadyLabel", &FeverChanceView::allReadyLabel);
    t.Field("feverBarColorGradient", &FeverChanceView::feverBarColorGradient);
    t.Field("feverBarImage", &FeverChanceView::feverBarImage);
    t.Field("feverGaugeIncrease", &FeverChanceView::feverGaugeIncrease);
    t.Field("feverChanceObject", &FeverChanceView::feverChanceObject);
    t.Field("feverMaxObject", &FeverChanceView::feverMaxObject);
}

Platform::Color FeverChanceView::GradientAt(float t) const {
    if (feverBarColorGradient.empty()) return Platform::Color{};
    // Written as a negated test so that a NaN also ends here; it would otherwise reach the cast to
    // an index below.
    if (feverBarColorGradient.size() == 1 || !(t > 0.0f)) return feverBarColorGradient.front();
    // With five stops, t = 0.6 gives 2.4: stop 2 blended 40% of the way to stop 3.
    const float at = std::min(t, 1.0f) * static_cast<float>(feverBarColorGradient.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    // At t = 1 the position falls on the last stop, which has no neighbour above to blend with.
    if (below + 1 >= feverBarColorGradient.size()) return feverBarColorGradient.back();
    const float f = at - static_cast<float>(below);
    const Platform::Color& a = feverBarColorGradient[below];
    const Platform::Color& b = feverBarColorGradient[below + 1];
    return Platform::Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

void FeverChanceView::ShowRate(float rate, bool increased) {
    if (increased && feverGaugeIncrease != nullptr) feverGaugeIncrease->Emit(10);
    if (feverSlider != nullptr) feverSlider->SetFillAmount(std::clamp(rate, 0.0f, 1.0f));
    // The rate goes in unclamped because GradientAt limits it to its end stops itself.
    if (feverBarImage != nullptr) feverBarImage->SetColor(GradientAt(rate));
}

void FeverChanceView::ShowTriggered(bool triggered) {
    if (allReadyLabel != nullptr) allReadyLabel->SetActive(triggered);
    if (feverMaxObject != nullptr) feverMaxObject->SetActive(triggered);
    if (feverChanceObject != nullptr) feverChanceObject->SetActive(!triggered);
    if (sliderView != nullptr) sliderView->SetActive(!triggered);
}

}  // namespace Velmora::Presentation
