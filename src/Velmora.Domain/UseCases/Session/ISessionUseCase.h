#pragma once

namespace Velmora {

class ISessionUseCase {
public:
    virtual ~ISessionUseCase() = default;
    // Opens the save (or starts an empty one), checks that it holds together, runs the pending
    // migrations and the free grants with one write of the file, and makes user 1 the current
    // user. A save that cannot be used is refused with UnusableSaveError before anything runs;
    // ISaveRecoveryUseCase then offers the newest good backup.
    virtual void CreateSession() = 0;
    // Deletes the save file.
    virtual void DestroySessionCompletely() = 0;
};

}  // namespace Velmora
