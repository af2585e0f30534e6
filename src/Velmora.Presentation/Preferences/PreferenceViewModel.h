/*
 * Holds the values behind the preferences screen as observables, behind an interface so that the
 * controller does not depend on where they come from. The constructor copies the stored
 * preferences once. After that the two are separate: setting a value here notifies its subscribers
 * but writes nothing back to the preferences.
 */
#pragma once

#include "Foundation/Reactive/ObservableValue.h"
#include "Velmora.Domain/Entities/IPreferences.h"

namespace Velmora::Presentation {

// The settings the preferences screen shows; the view follows the four values, the language is
// fixed for the life of the screen (changing it restarts the game).
class IPreferenceViewModel {
public:
    virtual ~IPreferenceViewModel() = default;
    // The return type is qualified because inside the class the method's own name hides the
    // type's.
    virtual Velmora::Language Language() const = 0;
    virtual Foundation::ObservableValue<float>& NotesSpeed() = 0;
    virtual Foundation::ObservableValue<float>& TapTiming() = 0;
    virtual Foundation::ObservableValue<bool>& CutInEnabled() = 0;
    virtual Foundation::ObservableValue<float>& SEVolume() = 0;
};

class PreferenceViewModel final : public IPreferenceViewModel {
public:
    // The preferences are read here and not kept, so they need not outlive the model.
    explicit PreferenceViewModel(const IPreferences& preferences)
        : language_(preferences.Language()),
          notesSpeed_(preferences.NotesSpeed()),
          tapTiming_(preferences.TapTiming()),
          cutInEnabled_(preferences.CutInEnabled()),
          seVolume_(preferences.SEVolume()) {}

    Velmora::Language Language() const override { return language_; }
    // A reference to the member, not a copy, so setter and subscriber share one stream.
    Foundation::ObservableValue<float>& NotesSpeed() override { return notesSpeed_; }
    Foundation::ObservableValue<float>& TapTiming() override { return tapTiming_; }
    Foundation::ObservableValue<bool>& CutInEnabled() override { return cutInEnabled_; }
    Foundation::ObservableValue<float>& SEVolume() override { return seVolume_; }

private:
    Velmora::Language language_;
    Foundation::ObservableValue<float> notesSpeed_;
    Foundation::ObservableValue<float> tapTiming_;
    Foundation::ObservableValue<bool> cutInEnabled_;
    Foundation::ObservableValue<float> seVolume_;
};

}  // namespace Velmora::Presentation
