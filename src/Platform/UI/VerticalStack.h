#pragma once

#include <string_view>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/FieldTable.h"

namespace Platform {

class Text;

// Lays the active children of its object out from the top down, each at its own height, and
// makes its object as tall as they are together: the content of a vertical scroll list whose
// rows differ in height. Children are placed by their top edge (their pivot's y is set to 1);
// the object's own top edge stays where it is.
class VerticalStack : public Reflected<VerticalStack, Component> {
public:
    static constexpr std::string_view TypeName = "VerticalStack";
    static void DescribeFields(FieldTable<VerticalStack>& table);

    // Lays out now; otherwise once a frame, after the texts have been shaped.
    void Layout();

    float spacing = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;

protected:
    void LateUpdate() override { Layout(); }
};

// Makes its object as tall as its text is once shaped (plus padding), so a VerticalStack can
// stack wrapped texts of any length. Before its first draw the text's lines are estimated from
// its line breaks.
class TextHeightFitter : public Reflected<TextHeightFitter, Component> {
public:
    static constexpr std::string_view TypeName = "TextHeightFitter";
    static void DescribeFields(FieldTable<TextHeightFitter>& table);

    void Fit();

    float padding = 0.0f;
    float minHeight = 0.0f;

protected:
    void LateUpdate() override { Fit(); }
};

}  // namespace Platform
