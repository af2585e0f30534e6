#pragma once

#include <string_view>

namespace Velmora::Data {

// The password every save file of every version is encrypted with: changing it makes all
// existing saves unreadable. This is the one place it is written; the data store takes it as
// the default of its pass-code setting. Never log or print it.
inline constexpr std::string_view DefaultSaveFilePassCode = "vM7q#Lr2xPa9!Ke4";

}  // namespace Velmora::Data
