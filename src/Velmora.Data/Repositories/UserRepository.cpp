/*
 * Translates between stored user records and the User entity. Reads and updates look a record up
 * by id and copy fields across, while creation fills a new record with starting values. The last
 * fetched entity is kept as the current user.
 */
#include "Velmora.Data/Repositories/UserRepository.h"

#include <stdexcept>
#include <string>

namespace Velmora::Data {

UserRepository::UserRepository(std::shared_ptr<IUserDataStore> store, std::shared_ptr<IDataStore> dataStore)
    : store(std::move(store)), dataStore(std::move(dataStore)) {}

bool UserRepository::IsExists() {
    return !store->GetUsers().empty();
}

// Turns a missing record into an exception, so callers can use the result without a null check.
std::shared_ptr<UserData> UserRepository::Find(std::int32_t id) {
    auto record = FirstWithId(store->GetUsers(), id);
    if (!record) {
        throw std::runtime_error("no user with id " + std::to_string(id) + " in the save data");
    }
    return record;
}

std::shared_ptr<User> UserRepository::FetchUser(std::int32_t id) {
    const auto record = Find(id);
    // Each fetch builds a new entity, so pointers from an earlier fetch keep the old values. A
    // record without a note gives an empty string.
    currentUser = std::make_shared<User>(record->Id(), record->TutorialStatus(), record->SelectedCharacterVariantId(),
                                         record->UnitCompleted(), record->CheckedLatestReleaseNote().value_or(""));
    return currentUser;
}

void UserRepository::CreateUser(std::int32_t id, std::int32_t defaultCharacterVariant, const std::string& releaseNote) {
    auto record = std::make_shared<UserData>();
    record->SetId(id);
    record->SetTutorialStatus(UserTutorialStatus::Prologue);
    record->SetSelectedCharacterVariantId(defaultCharacterVariant);
    record->SetUnitCompleted(false);
    record->SetCheckedLatestReleaseNote(releaseNote);
    store->CreateUser(std::move(record));
}

void UserRepository::UpdateUser(const User& user) {
    // An unknown id throws here, before any field is changed.
    auto record = Find(user.Id());
    record->SetTutorialStatus(user.TutorialStatus());
    record->SetSelectedCharacterVariantId(user.SelectedCharacterVariantId());
    record->SetUnitCompleted(user.UnitCompleted());
    // The entity has no null; a record that holds none keeps it until a note is really marked,
    // so the save keeps the form it was written in.
    if (record->CheckedLatestReleaseNote() || !user.CheckedLatestReleaseNote().empty()) {
        // With no stored note and an empty one in the entity this is skipped; a stored "a" and an
        // empty entity value do overwrite it with empty text.
        record->SetCheckedLatestReleaseNote(user.CheckedLatestReleaseNote());
    }
    store->UpdateUser(std::move(record));
}

}  // namespace Velmora::Data
