#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Velmora {

// The save file is there but cannot be used: it cannot be read, decrypted or understood, or what
// it holds does not hang together. Nothing on disk was changed. what() is "<file>: <reason>. <what
// to do>"; the error alert answers it by offering the newest good backup (ISaveRecoveryUseCase).
class UnusableSaveError : public std::runtime_error {
public:
    UnusableSaveError(std::string path, std::string reason, const std::string& advice)
        : std::runtime_error(Compose(path, reason, advice)), path(std::move(path)), reason(std::move(reason)) {}

    const std::string& Path() const { return path; }
    const std::string& Reason() const { return reason; }

private:
    static std::string Compose(const std::string& path, const std::string& reason, const std::string& advice) {
        const bool ended = !reason.empty() && reason.back() == '.';
        return path + ": " + reason + (ended ? " " : ". ") + advice;
    }

    std::string path;
    std::string reason;
};

}  // namespace Velmora
