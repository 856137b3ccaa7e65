#pragma once

#include "modules/klijenti/klijenti_export.h"
#include "platform/value.h"

#include <span>

namespace zpv::klijenti {

// The record dialogs: (parent, owner, mode, keys...) -> a TType named like the table's
// columns, or NIL on cancel and on a refused call. None of them writes.
KLIJENTI_EXPORT Value firmDialog(std::span<const Value> args);
KLIJENTI_EXPORT Value contactDialog(std::span<const Value> args);
KLIJENTI_EXPORT Value unitDialog(std::span<const Value> args);
KLIJENTI_EXPORT Value objectDialog(std::span<const Value> args);
KLIJENTI_EXPORT Value registerDialog(std::span<const Value> args);
KLIJENTI_EXPORT Value salesPlaceDialog(std::span<const Value> args);
KLIJENTI_EXPORT Value workPlaceDialog(std::span<const Value> args);
KLIJENTI_EXPORT Value accountDialog(std::span<const Value> args);
// Switches the account dialog's fields between the bank-account and the cash-desk set.
KLIJENTI_EXPORT void accountFieldSet(const Value &dialog);

} // namespace zpv::klijenti
