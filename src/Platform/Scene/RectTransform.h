#pragma once

#include <array>

#include <glm/glm.hpp>

#include "Platform/Scene/Transform.h"

namespace Platform {

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
    glm::vec2 min{0.0F};
    glm::vec2 size{0.0F};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5F; }
    bool Contains(const glm::vec2& point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The layout of a UI object inside its parent's rectangle. Rect space has y pointing up:
// anchor (0, 0) is the parent's lower-left corner and (1, 1) its upper-right one; a renderer
// drawing with y down flips once at the canvas. A RectTransform whose parent has none (a
// canvas root) is laid out in a zero-size parent at the origin: its size is its size delta
// and its pivot sits at its anchored position.
class RectTransform : public Reflected<RectTransform, Transform> {
public:
    static constexpr std::string_view TypeName = "RectTransform";
    static void DescribeFields(FieldTable<RectTransform>& table);

    const glm::vec2& AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const glm::vec2& v) {
        anchorMin_ = v;
        NoteTreeChange();
    }
    const glm::vec2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const glm::vec2& v) {
        anchorMax_ = v;
        NoteTreeChange();
    }
    const glm::vec2& Pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& v) {
        pivot_ = v;
        NoteTreeChange();
    }
    const glm::vec2& AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const glm::vec2& v) {
        anchoredPosition_ = v;
        NoteTreeChange();
    }
    const glm::vec2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const glm::vec2& v) {
        sizeDelta_ = v;
        NoteTreeChange();
    }
    // Rotation about the pivot in degrees, counter-clockwise.
    float RotationZ() const { return rotationZ_; }
    void SetRotationZ(float degrees) {
        rotationZ_ = degrees;
        NoteTreeChange();
    }
    glm::vec2 Scale2D() const { return {localScale_.x, localScale_.y}; }
    void SetScale2D(const glm::vec2& scale) {
        localScale_ = {scale.x, scale.y, localScale_.z};
        NoteTreeChange();
    }

    // The rectangle in own space, relative to the pivot (its min is -pivot * size).
    Rect LocalRect() const;
    glm::vec2 Size() const { return LocalRect().size; }
    // The pivot's position in the parent's own space.
    glm::vec2 PivotInParent() const;
    glm::mat4 LocalMatrix() const override;

    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec2, 4> WorldCorners() const;
    // The axis-aligned bounds of the corners; the rectangle itself when nothing is rotated.
    Rect WorldRect() const;
    bool ContainsWorldPoint(const glm::vec2& world) const;

    // Stretch to fill the parent with no margins.
    void Stretch();

private:
    const RectTransform* ParentRect() const;

    glm::vec2 anchorMin_{0.5F};
    glm::vec2 anchorMax_{0.5F};
    glm::vec2 pivot_{0.5F};
    glm::vec2 anchoredPosition_{0.0F};
    glm::vec2 sizeDelta_{100.0F};
    float rotationZ_ = 0.0F;
};

}  // namespace Platform
