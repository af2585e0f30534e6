#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/UI/ActionMap.h"

namespace Platform {
class Text;
class TypeRegistry;
}  // namespace Platform

namespace Velmora::Presentation {

// The stand-in root view of a content scene whose screens come later: the scene's name, an
// optional detail line (the title's version) and the buttons that continue the flow, bound by
// their "action" names to what the scene's delegate offers.
class PlaceholderSceneView : public Platform::Reflected<PlaceholderSceneView, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "PlaceholderSceneView";
    static void DescribeFields(Platform::FieldTable<PlaceholderSceneView>& table);

    void Bind(const Platform::ActionMap& actions);
    void SetDetail(std::string text);

    Platform::Text* detail = nullptr;
};

void RegisterSceneViewTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
