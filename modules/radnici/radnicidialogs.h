#pragma once

#include "modules/radnici/radnici_export.h"

#include "platform/value.h"

#include <span>

// The record edit functions of RADNICI: each shows its modal dialog and returns a TType of the
// edited columns on "Ok", NIL on cancel, for a mode other than "I"/"U" or a correction without
// its key; none writes anything. Arguments as the exported functions take them.
namespace zpv::radnici {

// RADNICIEDITTR(parent, owner, mode, employee code, account code): an employee's current
// account.
RADNICI_EXPORT Value accountDialog(std::span<const Value> args);
// RADNICIEDIT(parent, owner, mode, employee code): an employee's master record.
RADNICI_EXPORT Value employeeDialog(std::span<const Value> args);
// The control number of a bank part and an account part (modul97 on the server).
RADNICI_EXPORT QString accountControlNumber(const QString &bank, const QString &account);

} // namespace zpv::radnici
