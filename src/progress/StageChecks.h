#pragma once
#include "progress/StageData.h"

namespace tw {

/// The rules between the fields of a stage that each field alone cannot show: bank outlines
/// that enclose ground, snap areas that do not overlap and cover every anchor, vehicles and
/// the finish within the landscape, no usable grid node buried in a bank. Throws
/// `FieldError` (shared/JsonFields.h) naming the first field that breaks one.
void CheckStageLayout(const StageData& stage);

}  // namespace tw
