#pragma once

#include "platform/value.h"

class QWidget;

namespace zpv::sifarnik {
class CodebookWindow;
struct AccountsSpec;
} // namespace zpv::sifarnik

namespace zpv::dabor {

// The public revenues window "Javni prihodi - Sifarnik" (class TDabor).
sifarnik::CodebookWindow *makeDabor(QWidget *owner);
// DABOREDIT: a revenue's record dialog; mode "I" or "U" with the revenue key (group and code).
Value editDabor(QWidget *parent, QWidget *owner, const Value &mode, const Value &key);
// The accounts of a public revenue (class TDaborTr).
const sifarnik::AccountsSpec &daborTrSpec();

} // namespace zpv::dabor
