// The control reports: KONTROLA("FISKALNI") and KONTROLA("PDV") open or focus their window.
#include "modules/kontrola/tkontrfiskalni.h"
#include "modules/kontrola/tkontrpdv.h"

#include "modules/sifarnik/codebookcontext.h"

#include "platform/functionregistry.h"

using namespace zpv;

ZPV_FUNCTION(KONTROLA)
{
    const QString which = args[0].text().trimmed().toUpper();
    if (which == u"FISKALNI")
        sifarnik::openOrFocus(QStringLiteral("TKontrFiskalni"), [](QWidget *owner) {
            return new kontrola::TKontrFiskalni(owner);
        });
    else if (which == u"PDV")
        sifarnik::openOrFocus(QStringLiteral("TKontrPDV"), [](QWidget *owner) {
            return new kontrola::TKontrPDV(owner);
        });
}

ZPV_FUNCTION(TKONTRFISKALNI)
{
    result = sifarnik::windowClass(QStringLiteral("TKontrFiskalni"), [](QWidget *owner) {
        return new kontrola::TKontrFiskalni(owner);
    });
}

ZPV_FUNCTION(TKONTRPDV)
{
    result = sifarnik::windowClass(QStringLiteral("TKontrPDV"), [](QWidget *owner) {
        return new kontrola::TKontrPDV(owner);
    });
}
