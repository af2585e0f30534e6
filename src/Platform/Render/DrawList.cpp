/*
 * Replays a canvas's recorded commands on a Painter and tests whether a point lies in a recorded
 * hit area. Paint walks the commands from first to last, so later ones cover earlier ones and a
 * clip holds for what follows it until its matching pop. Fills and pictures with a quad are drawn
 * from its corners instead of the rectangle.
 */
#include "Platform/Render/DrawList.h"

namespace Platform {

bool HitArea::Contains(glm::vec2 p) const {
    if (!rect.Contains(p)) return false;
    if (!quad) return true;
    // Inside a convex quad: on the same side of all four edges.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        glm::vec2 a = (*quad)[i];
        glm::vec2 b = (*quad)[(i + 1) % 4];
        // Zero means the point lies on the edge's line, which decides nothing, so points on the
        // border count as inside. The first non-zero side sets the expected sign, so either
        // winding works.
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        int side = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (side == 0) continue;
        if (sign == 0) sign = side;
        if (side != sign) return false;
    }
    return true;
}

void DrawList::Paint(Painter& painter) const {
    for (const DrawCommand& c : commands) {
        switch (c.kind) {
            case DrawCommand::Kind::Fill:
                if (c.quad) {
                    painter.DrawQuad(nullptr, *c.quad, c.color, std::nullopt);
                } else {
                    painter.FillRect(c.rect, c.color);
                }
                break;
            case DrawCommand::Kind::Picture:
                if (c.quad) {
                    painter.DrawQuad(c.texture.get(), *c.quad, c.color, c.source);
                } else {
                    // The texture is dereferenced here, so an unrotated Picture must carry one;
                    // Image::Emit records a Fill when it has none.
                    painter.DrawTexture(*c.texture, c.rect, c.color, c.source);
                }
                break;
            case DrawCommand::Kind::Filled:
                painter.DrawFilled(c.texture.get(), c.rect, c.color,
                                   {c.fillMethod, c.fillOrigin, c.fillClockwise, c.fillAmount}, c.source, c.quad);
                break;
            case DrawCommand::Kind::PushClip:
                painter.PushClip(c.rect, c.quad);
                break;
            case DrawCommand::Kind::PopClip:
                painter.PopClip();
                break;
        }
    }
}

}  // namespace Platform
