#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Scene/Component.h"

namespace Platform {
class Camera;
}  // namespace Platform

namespace Velmora::Presentation {

class NoteGroupView;
class NoteLinkView;

// Where each lane's notes come into view and where they are judged, in world space.
class IScoreViewTransform {
public:
    virtual ~IScoreViewTransform() = default;
    virtual glm::vec3 NoteStartPoint(int lane) const = 0;
    virtual glm::vec3 NoteEndPoint(int lane) const = 0;
};

// The highway's root in the scene: the lanes' marker points and the pool of group views the
// highway lends to the note groups near the judgement line. The pool is filled once, before
// play; a borrowed view goes back when its group is over.
class ScoreView : public Platform::Reflected<ScoreView, Platform::Component>, public IScoreViewTransform {
public:
    static constexpr std::string_view TypeName = "ScoreView";
    static void DescribeFields(Platform::FieldTable<ScoreView>& table);

    glm::vec3 NoteStartPoint(int lane) const override;
    glm::vec3 NoteEndPoint(int lane) const override;

    // `count` copies of the group template, each prepared for `wayPoints` way points.
    void FillPool(const Platform::GameObject& groupTemplate, int count, int wayPoints);
    // Builds the geometry of every picture in the pool once, so that a view lent for the first
    // time in play draws from buffers that already exist.
    void PrepareGeometry(const Platform::Camera& camera);
    // A free group view, hidden; null when all are lent.
    NoteGroupView* CreateNoteGroup();
    void ReleaseNoteGroup(NoteGroupView& view);
    int PoolSize() const { return static_cast<int>(pool_.size()); }
    int FreeCount() const { return static_cast<int>(free_.size()); }

    // `count` copies of the link template, each with room for `notes` linked notes; none
    // without a template.
    void FillLinkPool(int count, int notes);
    NoteLinkView* CreateLink();
    void ReleaseLink(NoteLinkView& view);
    int LinkPoolSize() const { return static_cast<int>(linkPool_.size()); }
    int FreeLinkCount() const { return static_cast<int>(freeLinks_.size()); }

    std::vector<Platform::GameObject*> noteStartPoints;
    std::vector<Platform::GameObject*> noteEndPoints;
    // The bar between the notes of one chart line; kept hidden, only copied.
    NoteLinkView* noteLinkTemplate = nullptr;

private:
    std::vector<NoteGroupView*> pool_;
    std::vector<NoteGroupView*> free_;
    std::vector<NoteLinkView*> linkPool_;
    std::vector<NoteLinkView*> freeLinks_;
};

}  // namespace Velmora::Presentation
