#include <gtest/gtest.h>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"

namespace {

using Platform::GameObject;

// Tears down a partner object when it goes, as a view does with the views it presented.
class TakesPartnerDown : public Platform::Reflected<TakesPartnerDown, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "TakesPartnerDown";
    GameObject* partner = nullptr;
    int* destroyed = nullptr;

protected:
    void OnDestroy() override {
        ++*destroyed;
        if (partner != nullptr) {
            partner->Destroy();
        }
    }
};

// A scene being cleared destroys everything at once; destructions queued by the callbacks on
// the way must not outlive the objects they name (the next end of frame would touch freed memory).
TEST(SceneClear, DestructionsQueuedWhileClearingDoNotOutliveTheirObjects) {
    Platform::Scene scene("S");
    int destroyed = 0;
    GameObject& root = scene.CreateRoot("Screen");
    GameObject& modal = root.CreateChild("Modal");
    auto& owner = root.CreateChild("Owner").AddComponent<TakesPartnerDown>();
    owner.partner = &modal;
    owner.destroyed = &destroyed;
    scene.Update();

    scene.Clear();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(scene.RootObjects().empty());
    scene.EndFrame();  // under AddressSanitizer this read freed objects
}

}  // namespace
