#pragma once

#include "modules/radnici/radnici_export.h"

#include "platform/value.h"

#include <span>

// The record edit functions of the employment contracts: each shows its modal dialog and
// returns a TType of the columns edited on "Ok", NIL on cancel, for a mode other than "I"/"U"
// or a correction without its number; none writes anything. Arguments as exported.
namespace zpv::radnici {

// RADNICIEDITUG(parent, owner, mode, employee code, contract number).
RADNICI_EXPORT Value contractDialog(std::span<const Value> args);
// RADNICIEDITOB(parent, owner, mode, employee code, deduction number).
RADNICI_EXPORT Value deductionDialog(std::span<const Value> args);
// The engagement of a week's hours: hours / 40 * 100, whole, halves away from zero.
RADNICI_EXPORT int engagement(double weeklyHours);

} // namespace zpv::radnici
