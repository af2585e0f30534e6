#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace Platform {

// For a folder option such as --data-dir: given empty, it would quietly mean "here" or the
// default, so an empty value is refused. Leaving the option out still means the default.
inline CLI::Validator NonEmptyPath() {
    return CLI::Validator(
        [](const std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); },
        "DIR");
}

}  // namespace Platform
