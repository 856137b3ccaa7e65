#pragma once

#include "platform/value.h"

class QWidget;

namespace zpv::sifarnik {
class CodebookWindow;
}

namespace zpv::sredstva {

// "Sifarnik grupa sredstava" (class TSredstvaGrp) and "Sifarnik poreskih grupa sredstava"
// (class TSredstvaPor), shared by all firms.
sifarnik::CodebookWindow *makeGrupe(QWidget *owner);
sifarnik::CodebookWindow *makeStope(QWidget *owner);
// SREDSTVAGRPEDIT and SREDSTVAPOREDIT: mode "I" or "U" with the group's code.
Value editGrupa(QWidget *parent, QWidget *owner, const Value &mode, const Value &sifra);
Value editStopa(QWidget *parent, QWidget *owner, const Value &mode, const Value &sifra);

} // namespace zpv::sredstva
