#pragma once

#include "modules/partneri/partneri_export.h"
#include "platform/value.h"

namespace zpv::partneri {

// Whether the installation has its own partner kinds (the table partneri_tip); a failed read is
// shown and counts as none.
bool hasKindTable();

// The record dialogs: each returns a record of the edited columns on "Ok" and NIL on cancel,
// for a mode other than "I"/"U" or a correction without its key; none writes anything.
// Arguments as the exported functions take them (parent, owner, mode, keys...).
PARTNERI_EXPORT Value partnerDialog(std::span<const Value> args);
PARTNERI_EXPORT Value producerDialog(std::span<const Value> args);
PARTNERI_EXPORT Value contactDialog(std::span<const Value> args);
PARTNERI_EXPORT Value accountDialog(std::span<const Value> args);
PARTNERI_EXPORT Value unitDialog(std::span<const Value> args);
PARTNERI_EXPORT Value conditionDialog(std::span<const Value> args);
PARTNERI_EXPORT Value serviceDialog(std::span<const Value> args);

} // namespace zpv::partneri
