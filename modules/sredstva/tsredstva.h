#pragma once

#include "platform/value.h"

class QWidget;

namespace zpv::sifarnik {
class CodebookWindow;
}

namespace zpv::sredstva {

// The fixed assets of one firm, "Sifarnik sredstava" (class TSredstva); the firm is the one
// current when the window is made, and stays its firm.
sifarnik::CodebookWindow *makeSredstva(QWidget *owner);
// SREDSTVAEDIT for the assets of `firm`: mode "I" or "U" with the asset code.
Value editSredstvo(const QString &firm, QWidget *parent, QWidget *owner, const Value &mode,
                   const Value &sifra);

} // namespace zpv::sredstva
