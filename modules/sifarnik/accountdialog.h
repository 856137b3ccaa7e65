#pragma once

#include "modules/sifarnik/sifarnik_export.h"

#include "platform/value.h"

#include <QString>

class QWidget;

namespace zpv::modina2 {
class TDialogEdit;
}

namespace zpv::sifarnik {

// The 16 digits the control number is computed over: the bank part as typed (blank-padded to
// 3) and the account part trimmed and filled on the left with "0" to 13.
SIFARNIK_EXPORT QString controlNumberInput(const QString &bank, const QString &account);
// The two control digits the server function modul97 gives; empty when it gives none.
SIFARNIK_EXPORT QString controlNumber(const QString &bank, const QString &account);
// Why an account number cannot be stored: its control digits are not those modul97 gives
// (typed over, or left stale after the bank part changed). Empty when they are, or when no
// number was entered.
SIFARNIK_EXPORT QString accountNumberRefusal(const QString &bank, const QString &account,
                                             const QString &kb);

// Chooses in the bank list ("qryBan") the bank whose code the bank part of the number
// ("strRnBanka") holds, as an account's first three digits name its bank; a part no bank has
// leaves the list as it is.
SIFARNIK_EXPORT void chooseBankOfNumber(modina2::TDialogEdit &dlg);

// The same for an account record of the account dialogs (Rn_Banka, Rn_Racun, Rn_Kb).
SIFARNIK_EXPORT QString controlNumberRefusal(const Value &record);

// The account dialog of a bank ("B") or a public revenue ("V"): mode "I" enters a new current
// account of the owner `ownerId`, "U" corrects its account `sifra`. Returns a TType with Csd,
// Banka, Rn_Banka, Rn_Racun, Rn_Kb, dKonto and pKonto, or NIL. An account number whose
// control number does not match is refused with a message and the dialog opens again.
SIFARNIK_EXPORT Value editAccount(const QString &ownerKind, QWidget *parent, QWidget *owner,
                                  const Value &mode, const Value &ownerId, const Value &sifra);

} // namespace zpv::sifarnik
