/*
 * Puts the component types of the information screens into the registry the caller hands in: first
 * the video types, through the platform's own function, then the views and the parts they are
 * built from. Controllers take no part here, and nothing is kept between calls.
 */
#include "Velmora.Presentation/Info/InfoTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Video/VideoPlayer.h"
#include "Velmora.Presentation/Assets/LocalizedText.h"
#include "Velmora.Presentation/Info/LicenseViewController.h"
#include "Velmora.Presentation/Info/NotificationViewController.h"
#include "Velmora.Presentation/Info/ReleaseNoteViewController.h"
#include "Velmora.Presentation/Info/TermsViewController.h"
#include "Velmora.Presentation/Title/TitleViewController.h"
#include "Velmora.Presentation/Tutorial/TutorialVideoPlayer.h"
#include "Velmora.Presentation/Tutorial/TutorialViewController.h"

namespace Velmora::Presentation {

void RegisterInfoScreenTypes(Platform::TypeRegistry& registry) {
    // The tutorial's film.
    Platform::RegisterVideoTypes(registry);
    registry.Register<LocalizedText>();
    registry.Register<TitleView>();
    registry.Register<LicenseView>();
    registry.Register<TermsView>();
    registry.Register<ReleaseNoteView>();
    // The element is a type of its own beside its view, because ReleaseNoteView's template and
    // every copy of it carry a ReleaseNoteElement.
    registry.Register<ReleaseNoteElement>();
    registry.Register<NotificationView>();
    registry.Register<TutorialView>();
    registry.Register<TutorialPageView>();
    registry.Register<TutorialVideoPlayer>();
}

}  // namespace Velmora::Presentation
