#include "Platform/Render/DrawList.h"

namespace Platform {

void DrawList::Paint(Painter& painter) const {
    for (const DrawCommand& c : commands) {
        switch (c.kind) {
            case DrawCommand::Kind::Fill: painter.FillRect(c.rect, c.color); break;
            case DrawCommand::Kind::Picture: painter.DrawTexture(*c.texture, c.rect, c.color, c.source); break;
            case DrawCommand::Kind::Filled:
                painter.DrawFilled(c.texture.get(), c.rect, c.color, c.fillMethod, c.fillOrigin, c.fillAmount);
                break;
            case DrawCommand::Kind::PushClip: painter.PushClip(c.rect); break;
            case DrawCommand::Kind::PopClip: painter.PopClip(); break;
        }
    }
}

}  // namespace Platform
