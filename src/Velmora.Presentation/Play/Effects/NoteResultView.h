#pragma once

#include <string>

#include "Platform/Scene/Component.h"
#include "Velmora.Domain/Score/NoteResult.h"

namespace Platform {
class Animator;
class Image;
}  // namespace Platform

namespace Velmora::Presentation {

// The judgement label over the highway: one picture per judgement in `image`, shown by the
// trigger "Show" on `textAnimator`, whose any-state transition restarts it for each new one.
class NoteResultView : public Platform::Reflected<NoteResultView, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "NoteResultView";
    static void DescribeFields(Platform::FieldTable<NoteResultView>& table);

    // The picture of `result` (none for None or an unknown value), from the start of "Show".
    void Show(NoteResult result);
    // The resource path of a judgement's picture; empty for None.
    const std::string& PictureOf(NoteResult result) const;

    Platform::Animator* textAnimator = nullptr;
    Platform::Image* image = nullptr;
    std::string perfect;
    std::string great;
    std::string good;
    std::string bad;
    std::string miss;

protected:
    void Awake() override;
};

}  // namespace Velmora::Presentation
