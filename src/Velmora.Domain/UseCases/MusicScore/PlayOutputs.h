#pragma once

#include "Velmora.Domain/Rules/SkillEvent.h"
#include "Velmora.Domain/Score/NoteResult.h"

namespace Velmora {

// What the play scene shows of a play; implemented by its presenters and views.

class IComboOutput {
public:
    virtual ~IComboOutput() = default;
    virtual void UpdateComboCount(int count) = 0;
};

class IFeverOutput {
public:
    virtual ~IFeverOutput() = default;
    virtual void TriggerFeverChance(bool active) = 0;
    // Once true, never false again within a play.
    virtual void TriggerFever(bool active) = 0;
};

class ISkillPresenter {
public:
    virtual ~ISkillPresenter() = default;
    virtual void SkillActivate(const SkillEvent& skillEvent) = 0;
};

class INoteResultPresenter {
public:
    virtual ~INoteResultPresenter() = default;
    // Every judgement, None and Miss included.
    virtual void DisplayNoteResult(NoteResult noteResult) = 0;
};

}  // namespace Velmora
