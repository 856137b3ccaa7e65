#pragma once

#include "platform/value.h"

class QWidget;

namespace zpv::sifarnik {
class CodebookWindow;
}

namespace zpv::ravnik {

// The chart of accounts window "Sifarnik Kontnog plana" (class TRavnik).
sifarnik::CodebookWindow *makeRavnik(QWidget *owner);
// RAVNIKEDIT: an account's record dialog; mode "I" or "U" with the account code.
Value editKonto(QWidget *parent, QWidget *owner, const Value &mode, const Value &sifra);

} // namespace zpv::ravnik
