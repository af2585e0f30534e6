/*
 * Shows a judgement by swapping the image's picture path and firing the label's trigger. Awake
 * reserves room for the path; Show then asks PictureOf for it and writes it in place. Image and
 * animator are each optional, so either can work without the other.
 */
#include "Velmora.Presentation/Play/Effects/NoteResultView.h"

#include <algorithm>

#include "Platform/Animation/Animator.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/UIVersion.h"
#include "Platform/Scene/GameObject.h"

namespace Velmora::Presentation {

void NoteResultView::DescribeFields(Platform::FieldTable<NoteResultView>& table) {
    table.Field("textAnimator", &NoteResultView::textAnimator);
    table.Field("image", &NoteResultView::image);
    table.Field("perfect", &NoteResultView::perfect);
    table.Field("great", &NoteResultView::great);
    table.Field("good", &NoteResultView::good);
    table.Field("bad", &NoteResultView::bad);
    table.Field("miss", &NoteResultView::miss);
}

void NoteResultView::Awake() {
    if (image == nullptr) return;
    // Room for the longest path, so a judgement's picture is set without allocating.
    std::size_t longest = 0;
    for (const std::string* path : {&perfect, &great, &good, &bad, &miss}) longest = std::max(longest, path->size());
    image->sprite.reserve(longest);
}

const std::string& NoteResultView::PictureOf(NoteResult result) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    switch (result) {
        case NoteResult::Perfect:
            return perfect;
        case NoteResult::Great:
            return great;
        case NoteResult::Good:
            return good;
        case NoteResult::Bad:
            return bad;
        case NoteResult::Miss:
            return miss;
        default:
            return none;
    }
}

void NoteResultView::Show(NoteResult result) {
    if (image != nullptr) {
        const std::string& picture = PictureOf(result);
        // A repeated judgement leaves the path alone and bumps nothing; a direct write to sprite
        // is followed by a bump for the image's owner.
        if (image->sprite != picture) {
            image->sprite.assign(picture);  // kept room: no allocation, unlike SetSprite's copy
            Platform::UIVersion::Bump(image->Owner());
        }
        // Without a picture an image is a plain rectangle: none is shown instead.
        image->SetEnabled(!picture.empty());
    }
    // Fired even when the picture has not changed, so two Greats in a row replay the label.
    if (textAnimator != nullptr) textAnimator->SetTrigger("Show");
}

}  // namespace Velmora::Presentation
