#pragma once

#include <map>
#include <set>
#include <vector>

#include <glm/vec2.hpp>

#include "Platform/Input/PointerEvents.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/FieldTable.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionInterfaces.h"
#include "Velmora.Presentation/MusicSelect/MusicWheelMath.h"

namespace Platform {
class RectTransform;
}

namespace Velmora::Presentation {

class MusicCollectionDetailView;

// The endless vertical wheel of stages. Virtual indices run without bound in both directions;
// the data source and delegate see real list indices. It is dragged with inertia and settles on
// the nearest cell; a tapped cell (or a key or wheel step) is run to at once.
class MusicCollectionView : public Platform::Reflected<MusicCollectionView, Platform::Component>,
                            public IMusicCollectionCellDelegate,
                            public Platform::IPointerDownHandler,
                            public Platform::IPointerUpHandler,
                            public Platform::IBeginDragHandler,
                            public Platform::IDragHandler,
                            public Platform::IEndDragHandler,
                            public Platform::IScrollHandler {
public:
    static constexpr std::string_view TypeName = "MusicCollectionView";
    static void DescribeFields(Platform::FieldTable<MusicCollectionView>& table);

    IMusicCollectionViewDataSource* DataSource = nullptr;
    IMusicCollectionViewDelegate* Delegate = nullptr;

    MusicCollectionCell& DequeueReusableCell();
    void EnqueueReusableCell(MusicCollectionCell& cell);
    // Ends a drag: the wheel settles from where it is.
    void PointerReset();
    // Asks the data source again (fresh items, the selection it holds) and shows it at rest.
    void ReloadData();
    MusicCollectionDetailView* DetailView() const { return musicSelectDetail; }
    MusicCollectionCell* SelectedCell() const;
    int CurrentIndex() const { return currentIndex; }
    float Scroll() const { return scroll; }
    bool IsSeeking() const { return seek; }
    // Runs the wheel `steps` cells on (negative: up), from where a running seek is heading.
    void Step(int steps);

    // Advances the wheel by one frame of `deltaTime` seconds; LateUpdate calls it.
    void Advance(float deltaTime);
    void OnScroll(float delta);

    void OnTap(int index) override;
    void OnPointerDown(Platform::PointerEventData& event) override;
    void OnPointerUp(Platform::PointerEventData& event) override;
    void OnBeginDrag(Platform::PointerEventData& event) override;
    void OnDrag(Platform::PointerEventData& event) override;
    void OnEndDrag(Platform::PointerEventData& event) override;
    void OnScroll(Platform::PointerEventData& event) override;

    MusicCollectionCell* cellTemplate = nullptr;
    Platform::RectTransform* content = nullptr;
    MusicCollectionDetailView* musicSelectDetail = nullptr;
    float tiltRate = -0.3f;
    int spacing = 10;
    int bufferedCellCount = 4;
    float focusAreaSize = 180.0f;
    float cellSize = 80.0f;
    float inertiaThrethold = 0.3f;
    float inertiaApplyRate = 1.0f;
    float centeringDumpnig = 4.0f;
    float velocityDeceleration = 3.0f;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    MusicWheel::Geometry Geometry() const { return {focusAreaSize, cellSize, spacing}; }
    void Build();
    void PresentCell(int virtualIndex);
    void LayoutCell(MusicCollectionCell& cell) const;
    void UpdateSelection();
    void Recycle();
    void SeekTo(int virtualIndex);
    glm::vec2 LocalPosition(const Platform::PointerEventData& event) const;

    std::vector<MusicCollectionCell*> reusableCells;
    std::map<int, MusicCollectionCell*> cellDictinary;
    std::vector<int> activeCellIndex;
    std::vector<int> shouldEnqueueCells;
    std::set<int> touch;
    int numberOfItems = 1;
    bool draging = false;
    glm::vec2 dragMark{0.0f};
    int currentIndex = 0;
    float scroll = 0.0f;
    float velocity = 0.0f;
    int pointerId = 0;
    bool seek = false;
    int seekIndex = 0;
    bool built_ = false;
};

}  // namespace Velmora::Presentation
