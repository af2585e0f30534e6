// Session operation lines are outside input (velmora-sim session reads them from anyone): each
// input is a few lines played on a fresh play of the first stage on a scratch save, and every
// line must either be answered or refused with an exception.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Foundation/Log/Log.h"
#include "Platform/Services/ResourceFolder.h"
#include "SessionGame.h"
#include "SessionSimulation.h"
#include "SimInput.h"

namespace {

struct Session {
    Session() {
        Foundation::Log::SetEchoToStandardError(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-session-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        game = std::make_unique<VelmoraSim::SessionGame>(pattern, Platform::ResourceFolder::DefaultRoot());
        game->CreateSession();
        simulation = std::make_unique<VelmoraSim::SessionSimulation>(*game);
    }
    std::unique_ptr<VelmoraSim::SessionGame> game;
    std::unique_ptr<VelmoraSim::SessionSimulation> simulation;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
    // Each input is a play of its own, so that a run does not depend on the inputs before it.
    session.game->PlaySessions().Create(1);
    session.game->NewMusicScore();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = 0;
    while (!text.empty() && lines++ < 64) {
        const auto end = text.find('\n');
        const std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        try {
            (void)session.simulation->Apply(VelmoraSim::ParseOperationLine(line));
        } catch (const std::exception&) {
            // Refused, as the simulator refuses it; the play goes on with the next line.
        }
    }
    return 0;
}
