#include "SessionOptions.h"

#include "Platform/Services/CommandLine.h"
#include "Platform/Services/ResourceFolder.h"

namespace VelmoraSim {

// Registers the shared options on a subcommand and binds them to a heap-allocated struct. CLI11
// writes into these fields during parsing, so the returned pointer has to be kept alive until
// then.
std::shared_ptr<SessionOptions> AddSessionOptions(CLI::App& command) {
    auto options = std::make_shared<SessionOptions>();
    // Set before the option is added, because capture_default_str records the value the field
    // holds at that moment for the help text.
    options->resources = Platform::ResourceFolder::DefaultRoot();
    command
        .add_option("--data-dir", options->dataDirectory,
                    "Directory of the save file (and preferences) (default: $XDG_DATA_HOME/velmora)")
        ->check(Platform::NonEmptyPath());
    command.add_option("--resources", options->resources, "Resources folder with master data and charts")
        ->capture_default_str();
    command.add_option("--variant", options->variant, "Master id of the music stage variant to play")->required();
    return options;
}

}  // namespace VelmoraSim
