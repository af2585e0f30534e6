#pragma once

#include "Foundation/Reactive/ObservableValue.h"
#include "Velmora.Domain/Rules/RatingBaseScore.h"

namespace Velmora {
class IPlaySession;
}

namespace Velmora::Presentation {

// What the HUD's views read. Each value tells a new subscriber its current value at once and
// then only its changes, so a view that sets a text on notification sets it only when the
// number changes.

class IComboViewModel {
public:
    virtual ~IComboViewModel() = default;
    virtual Foundation::IObservable<int>& ComboCount() = 0;
};

class ComboViewModel final : public IComboViewModel {
public:
    Foundation::IObservable<int>& ComboCount() override { return comboCount_; }
    int CurrentComboCount() const { return comboCount_.Value(); }
    void SetComboCount(int count) { comboCount_.SetValue(count); }

private:
    Foundation::ObservableValue<int> comboCount_{0};
};

class IHitPointViewModel {
public:
    virtual ~IHitPointViewModel() = default;
    virtual int MaxHitPoint() const = 0;
    virtual int CurrentHitPointValue() const = 0;
    virtual Foundation::IObservable<int>& CurrentHitPoint() = 0;
    virtual Foundation::IObservable<float>& HitPointRate() = 0;
};

class HitPointViewModel final : public IHitPointViewModel {
public:
    explicit HitPointViewModel(const IPlaySession& session);
    void Refresh(const IPlaySession& session);

    int MaxHitPoint() const override { return maxHitPoint_; }
    int CurrentHitPointValue() const override { return currentHitPoint_.Value(); }
    Foundation::IObservable<int>& CurrentHitPoint() override { return currentHitPoint_; }
    Foundation::IObservable<float>& HitPointRate() override { return hitPointRate_; }
    float CurrentRate() const { return hitPointRate_.Value(); }

private:
    int maxHitPoint_;
    Foundation::ObservableValue<int> currentHitPoint_{0};
    Foundation::ObservableValue<float> hitPointRate_{0.0f};
};

class IFeverGuageViewModel {
public:
    virtual ~IFeverGuageViewModel() = default;
    virtual float CurrentFeverRate() const = 0;
    virtual Foundation::IObservable<float>& FeverRate() = 0;
    virtual Foundation::IObservable<bool>& IsFeverTriggerd() = 0;
};

class FeverGuageViewModel final : public IFeverGuageViewModel {
public:
    explicit FeverGuageViewModel(const IPlaySession& session);
    // The music time is part of the refresh's contract but the gauge does not depend on it.
    void Refresh(const IPlaySession& session, float musicTime);

    float CurrentFeverRate() const override { return feverRate_.Value(); }
    bool CurrentIsFeverTriggerd() const { return isFeverTriggerd_.Value(); }
    Foundation::IObservable<float>& FeverRate() override { return feverRate_; }
    Foundation::IObservable<bool>& IsFeverTriggerd() override { return isFeverTriggerd_; }

    // FeverCombo / FeverRequiredCombo, not clamped; a fever that needs no combo is shown full
    // (it is already triggered) rather than as a division by zero.
    static float RateOf(const IPlaySession& session);

private:
    Foundation::ObservableValue<float> feverRate_{0.0f};
    Foundation::ObservableValue<bool> isFeverTriggerd_{false};
};

class IGameScoreRankViewModel {
public:
    virtual ~IGameScoreRankViewModel() = default;
    virtual const Velmora::RatingBaseScore& RatingBaseScore() const = 0;
    virtual int CurrentScoreValue() const = 0;
    virtual Foundation::IObservable<int>& CurrentScore() = 0;
};

class GameScoreRankViewModel final : public IGameScoreRankViewModel {
public:
    void Refresh(const IPlaySession& session);

    const Velmora::RatingBaseScore& RatingBaseScore() const override { return ratingBaseScore_; }
    int CurrentScoreValue() const override { return currentScore_.Value(); }
    Foundation::IObservable<int>& CurrentScore() override { return currentScore_; }

private:
    Velmora::RatingBaseScore ratingBaseScore_{};
    Foundation::ObservableValue<int> currentScore_{0};
};

}  // namespace Velmora::Presentation
