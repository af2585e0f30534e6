/*
 * Registers the collection view cell and the collection view with a type registry, so templates
 * can name them.
 */
#include "UIKit/Collection/UICollectionTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "UIKit/Collection/UICollectionView.h"
#include "UIKit/Collection/UICollectionViewCell.h"

namespace UIKit {

void RegisterUICollectionTypes(Platform::TypeRegistry& registry) {
    registry.Register<UICollectionViewCell>();
    registry.Register<UICollectionView>();
}

}  // namespace UIKit
