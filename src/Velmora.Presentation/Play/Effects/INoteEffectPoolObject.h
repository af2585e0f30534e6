#pragma once

#include "Foundation/Reactive/Observable.h"

namespace Velmora::Presentation {

// An effect that says when it has finished, so the pool takes it back at once instead of
// waiting for it to deactivate itself.
class INoteEffectPoolObject {
public:
    virtual ~INoteEffectPoolObject() = default;
    virtual Foundation::IObservable<Foundation::Unit>& OnEffectEnded() = 0;
};

}  // namespace Velmora::Presentation
