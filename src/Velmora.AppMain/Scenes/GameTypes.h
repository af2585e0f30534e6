#pragma once

namespace Platform {
class TypeRegistry;
}  // namespace Platform

namespace Velmora::AppMain {

// The component types the game's scene files and shell templates name: the application
// delegate, the scene delegates and their stand-in views, the fade transitions, the alert view.
void RegisterGameTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::AppMain
