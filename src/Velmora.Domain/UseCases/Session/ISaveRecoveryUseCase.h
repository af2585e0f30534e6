#pragma once

#include <optional>

#include "Velmora.Domain/Repositories/ISaveBackupRepository.h"

namespace Velmora {

// Gets a player whose save cannot be used back into the game from the newest good backup.
//
// The error alert of the game shell calls it when opening the save (ISessionUseCase::CreateSession,
// from the title's start button) failed with UnusableSaveError:
//
//     catch (const UnusableSaveError& error) {
//         if (auto backup = recovery.NewestGoodBackup()) {
//             // offer: "Start from the backup of <backup->WrittenAt>?" (OK / Cancel)
//             // on OK:
//             recovery.RestoreNewestGoodBackup();  // the damaged file is kept under a new name
//             // then restart from the boot scene, as the alert's OK always does; the title's
//             // start button opens the restored save.
//         } else {
//             // show error.what() as it is: it names the file and says what to do.
//         }
//     }
//
// Nothing is ever deleted: the damaged save stays beside the restored one under a new name.
class ISaveRecoveryUseCase {
public:
    virtual ~ISaveRecoveryUseCase() = default;
    // The backup to offer, or nothing when no backup can be used.
    virtual std::optional<SaveBackup> NewestGoodBackup() = 0;
    // Puts the newest good backup in place of the save; throws when there is none.
    virtual RestoredSave RestoreNewestGoodBackup() = 0;
};

}  // namespace Velmora
