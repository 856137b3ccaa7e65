#pragma once

#include "platform/value.h"

class QWidget;

namespace zpv::sifarnik {
class AccountsWindow;
class CodebookWindow;
struct AccountsSpec;
} // namespace zpv::sifarnik

namespace zpv::banke {

// The banks window "Sifarnik Banaka" (class TBanke).
sifarnik::CodebookWindow *makeBanke(QWidget *owner);
// BANKEEDIT: a bank's record dialog; mode "I" or "U" with the bank's code.
Value editBanka(QWidget *parent, QWidget *owner, const Value &mode, const Value &sifra);
// The accounts of a bank (class TBankeTr).
const sifarnik::AccountsSpec &bankeTrSpec();

} // namespace zpv::banke
