/*
 * Keeps a small window of cells around currentIndex and moves them by changing scroll, the offset
 * from that cell's resting place. Each frame LateUpdate calls Advance, which moves scroll by
 * seeking, inertia or settling; UpdateSelection then turns enough scroll into a new currentIndex,
 * and Recycle takes back cells that left the window and presents those entering it. Drags feed
 * scroll directly, while taps and steps set seekIndex. DataSource must be set before anything is
 * shown.
 */
#include "Velmora.Presentation/MusicSelect/MusicCollectionView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/Canvas.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/UITime.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionCell.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionDetailView.h"

namespace Velmora::Presentation {

void MusicCollectionView::DescribeFields(Platform::FieldTable<MusicCollectionView>& table) {
    table.Field("cellTemplate", &MusicCollectionView::cellTemplate)
        .Field("content", &MusicCollectionView::content)
        .Field("musicSelectDetail", &MusicCollectionView::musicSelectDetail)
        .Field("tiltRate", &MusicCollectionView::tiltRate)
        .Field("spacing", &MusicCollectionView::spacing)
        .Field("bufferedCellCount", &MusicCollectionView::bufferedCellCount)
        .Field("focusAreaSize", &MusicCollectionView::focusAreaSize)
        .Field("cellSize", &MusicCollectionView::cellSize)
        .Field("inertiaThrethold", &MusicCollectionView::inertiaThrethold)
        .Field("inertiaApplyRate", &MusicCollectionView::inertiaApplyRate)
        .Field("centeringDumpnig", &MusicCollectionView::centeringDumpnig)
        .Field("velocityDeceleration", &MusicCollectionView::velocityDeceleration);
}

void MusicCollectionView::Awake() {
    // The template's cell is only the pattern the shown ones are cloned from.
    if (cellTemplate != nullptr) cellTemplate->Owner().SetActive(false);
}

// Takes the cell that has waited longest, or clones the template when none waits. A clone starts
// inactive; PresentCell switches it on once it has been filled and given its index.
MusicCollectionCell& MusicCollectionView::DequeueReusableCell() {
    if (!reusableCells.empty()) {
        MusicCollectionCell* cell = reusableCells.front();
        reusableCells.erase(reusableCells.begin());
        return *cell;
    }
    Platform::GameObject& parent = content != nullptr ? content->Owner() : Owner();
    Platform::GameObject& made = parent.AddChild(cellTemplate->Owner().Clone());
    made.SetActive(false);
    return *made.GetComponent<MusicCollectionCell>();
}

void MusicCollectionView::EnqueueReusableCell(MusicCollectionCell& cell) {
    cell.Owner().SetActive(false);
    reusableCells.push_back(&cell);
}

void MusicCollectionView::PointerReset() {
    draging = false;
}

MusicCollectionCell* MusicCollectionView::SelectedCell() const {
    const auto found = cellDictinary.find(currentIndex);
    return found != cellDictinary.end() ? found->second : nullptr;
}

void MusicCollectionView::Build() {
    built_ = true;
    numberOfItems = DataSource->NumberOfItems();
    currentIndex = DataSource->SelectedIndex();
    // An empty list has no real index to map to, so nothing is presented; Advance and SeekTo stop
    // on the same test.
    if (numberOfItems <= 0) return;
    // With bufferedCellCount 4 and currentIndex 0 this presents nine cells, -4 to 4, so a short
    // list shows the same item more than once.
    for (int v = currentIndex - bufferedCellCount; v <= currentIndex + bufferedCellCount; ++v) PresentCell(v);
}

void MusicCollectionView::ReloadData() {
    if (DataSource == nullptr) return;
    for (auto& [index, cell] : cellDictinary) EnqueueReusableCell(*cell);
    cellDictinary.clear();
    activeCellIndex.clear();
    scroll = 0.0f;
    velocity = 0.0f;
    seek = false;
    Build();
    for (auto& [index, cell] : cellDictinary) LayoutCell(*cell);
}

void MusicCollectionView::PresentCell(int virtualIndex) {
    if (cellDictinary.contains(virtualIndex) || cellTemplate == nullptr) return;
    MusicCollectionCell& cell = DataSource->CellForItemAtIndex(MusicWheel::RealIndex(virtualIndex, numberOfItems));
    cell.Index = virtualIndex;
    cell.Owner().SetActive(true);
    if (content != nullptr && cell.Owner().Parent() != &content->Owner()) cell.Owner().SetParent(&content->Owner());
    cell.tapDdelegate = this;
    LayoutCell(cell);
    // cellDictinary and activeCellIndex hold the same indices; Recycle relies on that when it
    // looks a cell up with at().
    cellDictinary[virtualIndex] = &cell;
    activeCellIndex.push_back(virtualIndex);
}

void MusicCollectionView::LayoutCell(MusicCollectionCell& cell) const {
    const float y = MusicWheel::CellY(cell.Index, currentIndex, scroll, Geometry());
    if (cell.rectTransform != nullptr) cell.rectTransform->SetAnchoredPosition({tiltRate * y, y});
    cell.SetFocus(std::abs(y), cell.Index == currentIndex);
}

void MusicCollectionView::LateUpdate() {
    if (DataSource == nullptr) return;
    if (!built_) Build();
    Advance(Platform::UITime::DeltaTime());
}

void MusicCollectionView::Advance(float deltaTime) {
    if (numberOfItems <= 0) return;
    if (seek) {
        // Speed grows with the distance: three cells away, a frame of 1/60 s adds 3 * 600 / 60 =
        // 30 units. The sign of the difference gives the direction.
        scroll += deltaTime * static_cast<float>(seekIndex - currentIndex) * 600.0f;
    } else if (!draging) {
        if (std::abs(velocity) < inertiaThrethold) {
            // Too slow to coast, the wheel eases back to the current cell's resting place. With
            // centeringDumpnig 4 and a 1/60 s frame a scroll of 30 becomes 28; the cap of 1 keeps
            // a long frame from overshooting.
            scroll = std::lerp(scroll, 0.0f, std::min(1.0f, deltaTime * centeringDumpnig));
        } else {
            // velocity is a distance per frame, so deltaTime enters only its decay.
            scroll += velocity;
            velocity = std::lerp(velocity, 0.0f, std::min(1.0f, deltaTime * velocityDeceleration));
        }
    }
    UpdateSelection();
    for (auto& [index, cell] : cellDictinary) LayoutCell(*cell);
}

void MusicCollectionView::OnScroll(float delta) {
    if (seek) return;
    delta = std::clamp(delta, -50.0f, 50.0f);
    scroll += delta;
    velocity = delta * inertiaApplyRate;
}

void MusicCollectionView::UpdateSelection() {
    const int step = MusicWheel::SelectionStep(scroll, Geometry());
    if (step == 0) return;
    const int v = currentIndex + step;
    // Takes out the distance of the cells passed, so those on screen stay put while the index they
    // are measured from changes. This must come before currentIndex = v, which would make the
    // difference 0.
    scroll -= MusicWheel::Pitch(Geometry()) * static_cast<float>(v - currentIndex);
    currentIndex = v;
    if (seek && currentIndex == seekIndex) seek = false;
    // A seek reported its target when it began; the stages it passes are not selections.
    else if (!seek && Delegate != nullptr)
        Delegate->DidSelectItemAtIndex(MusicWheel::RealIndex(v, numberOfItems));
    Recycle();
}

void MusicCollectionView::Recycle() {
    shouldEnqueueCells.clear();
    for (int index : activeCellIndex) {
        if (index < currentIndex - bufferedCellCount || index > currentIndex + bufferedCellCount)
            shouldEnqueueCells.push_back(index);
    }
    // A second pass, because erasing from activeCellIndex inside the loop over it would invalidate
    // that loop. Old cells are returned before new ones are asked for: with a buffer of 4, going
    // from 0 to 1 frees the cell of -4 before 5 is needed.
    for (int index : shouldEnqueueCells) {
        EnqueueReusableCell(*cellDictinary.at(index));
        cellDictinary.erase(index);
        activeCellIndex.erase(std::find(activeCellIndex.begin(), activeCellIndex.end(), index));
    }
    for (int v = currentIndex - bufferedCellCount; v <= currentIndex + bufferedCellCount; ++v) PresentCell(v);
}

void MusicCollectionView::SeekTo(int virtualIndex) {
    if (numberOfItems <= 0) return;
    // A running seek counts as already being at its target: while seeking from 2 to 5, one more
    // step goes to 6, and a second tap on 5 does nothing.
    const int from = seek ? seekIndex : currentIndex;
    if (virtualIndex == from) return;
    draging = false;
    velocity = 0.0f;
    seekIndex = virtualIndex;
    seek = virtualIndex != currentIndex;
    if (Delegate != nullptr) Delegate->DidSelectItemAtIndex(MusicWheel::RealIndex(virtualIndex, numberOfItems));
}

void MusicCollectionView::Step(int steps) {
    SeekTo((seek ? seekIndex : currentIndex) + steps);
}

void MusicCollectionView::OnTap(int index) {
    SeekTo(index);
}

glm::vec2 MusicCollectionView::LocalPosition(const Platform::PointerEventData& event) const {
    // Screen pixels run down, the wheel's units up.
    const float scale = std::max(0.0001f, Platform::Canvas::ScaleOf(Owner()));
    return {event.position.x / scale, -event.position.y / scale};
}

void MusicCollectionView::OnPointerDown(Platform::PointerEventData& event) {
    (void)event;
    // Pressing stops a coasting wheel, and draging keeps it from settling while it is held.
    velocity = 0.0f;
    draging = true;
}

void MusicCollectionView::OnPointerUp(Platform::PointerEventData& event) {
    (void)event;
    draging = false;
}

void MusicCollectionView::OnBeginDrag(Platform::PointerEventData& event) {
    pointerId = event.pointerId;
    dragMark = LocalPosition(event);
    draging = true;
}

void MusicCollectionView::OnDrag(Platform::PointerEventData& event) {
    if (event.pointerId != pointerId) return;
    const glm::vec2 local = LocalPosition(event);
    const float delta = local.y - dragMark.y;
    dragMark = local;
    OnScroll(delta);
}

void MusicCollectionView::OnEndDrag(Platform::PointerEventData& event) {
    (void)event;
    draging = false;
}

void MusicCollectionView::OnScroll(Platform::PointerEventData& event) {
    // Turning the wheel away from the user shows the stage above.
    const int steps = static_cast<int>(std::lround(event.delta.y));
    // A delta of 0.4 rounds to 0 and is ignored; 1 becomes Step(-1).
    if (steps != 0) Step(-steps);
}

}  // namespace Velmora::Presentation
