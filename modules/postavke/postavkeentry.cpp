// The settings codebooks: one window each, opened or brought forward by its menu entry.
#include "tkurs.h"
#include "tlinije.h"
#include "tmpromet.h"
#include "trmesta.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/codebookwindow.h"

#include "platform/functionregistry.h"

using namespace zpv;

namespace {

QWidget *makeKurs(QWidget *owner)
{
    return new postavke::TKurs(owner);
}

QWidget *makeLinije(QWidget *owner)
{
    return new postavke::TLinije(owner);
}

} // namespace

ZPV_FUNCTION(KURSNALISTA)
{
    sifarnik::openOrFocus(QStringLiteral("TKurs"), &makeKurs);
}

ZPV_FUNCTION(TRANSPLINIJE)
{
    sifarnik::openOrFocus(QStringLiteral("TLinije"), &makeLinije);
}

ZPV_FUNCTION(MPROMET)
{
    sifarnik::openOrFocus(QStringLiteral("TMPromet"), &postavke::makeMPromet);
}

// The key "TRMesta" finds the window TRmesta: class names are compared without regard to case.
ZPV_FUNCTION(RMESTA)
{
    sifarnik::openOrFocus(QStringLiteral("TRMesta"), &postavke::makeRmesta);
}

ZPV_FUNCTION(TKURS)
{
    result = sifarnik::windowClass(QStringLiteral("TKurs"), &makeKurs);
}

ZPV_FUNCTION(TLINIJE)
{
    result = sifarnik::windowClass(QStringLiteral("TLinije"), &makeLinije);
}

ZPV_FUNCTION(TMPROMET)
{
    result = sifarnik::windowClass(QStringLiteral("TMPromet"), &postavke::makeMPromet);
}

ZPV_FUNCTION(TRMESTA)
{
    result = sifarnik::windowClass(QStringLiteral("TRmesta"), &postavke::makeRmesta);
}
