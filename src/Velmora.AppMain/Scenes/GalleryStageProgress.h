#pragma once

#include "Platform/Inject/Container.h"

namespace Velmora::AppMain {

// Binds the record book's use case in the gallery's scope over the game's master data (in the
// page's language) and a made-up player who owns the first stages with a spread of results.
void BindGalleryStageProgress(Platform::Container& scope);

}  // namespace Velmora::AppMain
