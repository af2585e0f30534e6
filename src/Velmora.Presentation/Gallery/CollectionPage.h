#pragma once

#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/UI/ActionMap.h"
#include "UIKit/Collection/IUICollectionViewDataSource.h"
#include "UIKit/Collection/IUICollectionViewDelegate.h"

namespace Platform {
class Keyboard;
class Scene;
class Text;
class TypeRegistry;
struct KeyEvent;
}  // namespace Platform

namespace UIKit {
class UICollectionView;
}

namespace Velmora::Presentation {

// The gallery's collection view page ("UI/Collection/CollectionPageView"): 10,000 stage rows
// of which only the visible ones (plus a line) exist. It is the list's data source and
// delegate; the status line says which row or accessory button was tapped, and the side panel
// which rows are in view and how many cells were ever made. Arrow keys, Page Up/Down and
// Home/End scroll the list as the wheel and a drag do.
class CollectionPage : public Platform::Reflected<CollectionPage, Platform::Component>,
                       public UIKit::IUICollectionViewDataSource,
                       public UIKit::IUICollectionViewDelegate {
public:
    static constexpr std::string_view TypeName = "CollectionPage";
    static void DescribeFields(Platform::FieldTable<CollectionPage>& table);
    static constexpr int kStageCount = 10'000;

    void ListenTo(Platform::Keyboard& keyboard);
    // Every page among the scene's root objects listens to the keyboard.
    static void ListenIn(Platform::Scene& scene, Platform::Keyboard& keyboard);

    int NumberOfItemsInSection(UIKit::UICollectionView& view, int section) override;
    UIKit::UICollectionViewCell* CellForItemAtIndexPath(UIKit::UICollectionView& view,
                                                        UIKit::UIIndexPath indexPath) override;
    void DidSelectRowAtIndexPath(UIKit::UICollectionView& view, UIKit::UIIndexPath indexPath) override;
    void AccessoryButtonTappedForRowWith(UIKit::UICollectionView& view, UIKit::UIIndexPath indexPath,
                                         const std::string& identifier) override;

    UIKit::UICollectionView* collectionView = nullptr;
    Platform::Text* status = nullptr;
    Platform::Text* inView = nullptr;
    Platform::Text* cellsMade = nullptr;
    Platform::Text* position = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    void Say(std::string message);
    void OnKey(const Platform::KeyEvent& key);
    void Select(int row);
    void Jump(int row);

    int selectedRow_ = -1;
    int shownFirst_ = -1;
    int shownLast_ = -1;
    int shownCells_ = -1;
    Platform::ActionMap actions_;
};

// The page's component and the collection view's types, for templates.
void RegisterCollectionPageTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
