/*
 * Looks up the game's URL and a store page in the localisation table and hands both to the URL
 * task.
 */
#include "Velmora.Presentation/Shell/QuillmoorLauncher.h"

#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::Presentation {

void QuillmoorLauncher::Launch() {
    const std::string url = LocalizeHelper::Get("quillmoor_url_scheme");
    // Any platform name other than exactly "Android" gets the iOS key.
    const std::string fallback =
        LocalizeHelper::Get(platformName_ == "Android" ? "quillmoor_store_url_android" : "quillmoor_store_url_ios");
    TimeoutableOpenURLTask::OpenURL(environment_, url, fallback);
}

}  // namespace Velmora::Presentation
