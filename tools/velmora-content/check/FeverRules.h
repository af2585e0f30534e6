#pragma once

#include <string>

#include "ChartView.h"
#include "Findings.h"
#include "Velmora.Data/Master/MstMusicStages.h"

namespace Content::Check {

// A variant's fever beats against its chart, as the rules time them (beats × seconds per beat,
// without the chart's offset; the fever line at four chart lines a beat): a fever's chance holds
// notes and ends before the fever begins, both lie inside the chart, and a variant without a
// fever has a chance with no notes (the rank thresholds count the fever either way). `place`
// names the variant's record in the master file.
void CheckFever(const ChartView& chart, const Velmora::Data::MstMusicStageVariantData& variant,
                const std::string& masterFile, const std::string& place, Findings& findings);

// Notes (heads and follow-ups) whose exact time lies in the fever chance, as the rules count them.
int FeverChanceNotes(const ChartView& chart, const Velmora::Data::MstMusicStageVariantData& variant);

}  // namespace Content::Check
