/*
 * Holds the record book's data as a snapshot in three levels: the book, its stages and each
 * stage's difficulty rows. The constructors copy the values out of the use case's infos, and there
 * are no setters, so a later change in the records shows only in a newly built model. The
 * presenter builds it from the stages up, and the view controller reads it by index.
 */
#pragma once

#include <string>
#include <vector>

#include "Velmora.Domain/UseCases/Achievement/MusicStageAchievementInfo.h"

namespace Velmora::Presentation {

// One difficulty row of a stage in the record book.
class IMusicStageAchievementCellViewModelItem {
public:
    virtual ~IMusicStageAchievementCellViewModelItem() = default;
    virtual int BestRank() const = 0;
    virtual int BestScore() const = 0;
    virtual int MaxCombo() const = 0;
    virtual bool IsFullCombo() const = 0;
    // The controller heeds this only together with IsFullCombo; on its own it lights no label.
    virtual bool AllFantastic() const = 0;
};

// Keeps its own copy of the domain item, so a row does not depend on the list it was built from.
class MusicStageAchievementCellViewModelItem final : public IMusicStageAchievementCellViewModelItem {
public:
    explicit MusicStageAchievementCellViewModelItem(const MusicStageAchievementInfoItem& item) : item_(item) {}
    // Converted to int here, the type the cell's SetBestRank takes, so the view needs nothing of
    // the domain's rank type.
    int BestRank() const override { return static_cast<int>(item_.BestRank); }
    int BestScore() const override { return item_.BestScore; }
    int MaxCombo() const override { return item_.MaxCombo; }
    bool IsFullCombo() const override { return item_.IsFullCombo; }
    bool AllFantastic() const override { return item_.AllFantastic; }

private:
    MusicStageAchievementInfoItem item_;
};

// One stage of the record book.
class IMusicStageAchievementCellViewModel {
public:
    virtual ~IMusicStageAchievementCellViewModel() = default;
    virtual const std::string& Name() const = 0;
    virtual int StageId() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool IsLocked() const = 0;
    virtual int RequiredUserRank() const = 0;
    // The order matters: the controller puts row i into the cell's item view i, so the rows must
    // come in the order of the cell template's difficulties.
    virtual const std::vector<MusicStageAchievementCellViewModelItem>& Items() const = 0;
};

class MusicStageAchievementCellViewModel final : public IMusicStageAchievementCellViewModel {
public:
    explicit MusicStageAchievementCellViewModel(const MusicStageAchievementInfo& info)
        : name_(info.Name),
          stageId_(info.StageId),
          isCompleted_(info.IsCompleted),
          isLocked_(info.IsLocked),
          requiredUserRank_(info.RequiredUserRank) {
        // The final count is known, so one allocation is enough.
        items_.reserve(info.Items.size());
        // Rows keep the order of info.Items, and a stage without items gets an empty list.
        for (const auto& item : info.Items) items_.emplace_back(item);
    }
    const std::string& Name() const override { return name_; }
    int StageId() const override { return stageId_; }
    bool IsCompleted() const override { return isCompleted_; }
    bool IsLocked() const override { return isLocked_; }
    int RequiredUserRank() const override { return requiredUserRank_; }
    // A reference into this object, as with Name; it must not be kept longer than the model.
    const std::vector<MusicStageAchievementCellViewModelItem>& Items() const override { return items_; }

private:
    std::string name_;
    int stageId_;
    bool isCompleted_;
    bool isLocked_;
    int requiredUserRank_;
    std::vector<MusicStageAchievementCellViewModelItem> items_;
};

// The record book: the player's user rank against the most there is, and every stage.
class IMusicStageAchievementViewModel {
public:
    virtual ~IMusicStageAchievementViewModel() = default;
    virtual int CurrentUserRank() const = 0;
    // May be 0; the controller then shows an empty gauge.
    virtual int MaxUserRank() const = 0;
    // A stage's position here is its row in the list, which need not match its StageId.
    virtual const std::vector<MusicStageAchievementCellViewModel>& CellItems() const = 0;
};

class MusicStageAchievementViewModel final : public IMusicStageAchievementViewModel {
public:
    // Taken by value and moved into place, so a caller that moves its vector in, as the presenter
    // does, copies no cells.
    MusicStageAchievementViewModel(int currentUserRank, int maxUserRank,
                                   std::vector<MusicStageAchievementCellViewModel> cellItems)
        : currentUserRank_(currentUserRank), maxUserRank_(maxUserRank), cellItems_(std::move(cellItems)) {}
    int CurrentUserRank() const override { return currentUserRank_; }
    int MaxUserRank() const override { return maxUserRank_; }
    const std::vector<MusicStageAchievementCellViewModel>& CellItems() const override { return cellItems_; }

private:
    int currentUserRank_;
    int maxUserRank_;
    std::vector<MusicStageAchievementCellViewModel> cellItems_;
};

}  // namespace Velmora::Presentation
