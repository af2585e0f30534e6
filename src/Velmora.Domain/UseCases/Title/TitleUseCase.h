#pragma once

#include <string>

#include "Velmora.Domain/UseCases/Title/ITitleUseCase.h"

namespace Velmora {

// The domain does not know the platform; the composition root passes the version the build
// stamped in (Platform::AppVersion()).
class TitleUseCase final : public ITitleUseCase {
public:
    explicit TitleUseCase(std::string appVersion) : appVersion(std::move(appVersion)) {}
    std::string GetAppVersion() const override { return appVersion; }

private:
    std::string appVersion;
};

}  // namespace Velmora
