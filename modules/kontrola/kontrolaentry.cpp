// The control reports: KONTROLA("FISKALNI") and KONTROLA("PDV") open or focus their window.
#include "gui/membername.h"
#include "modules/kontrola/tkontrfiskalni.h"
#include "modules/kontrola/tkontrpdv.h"

#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"

#include "platform/functionregistry.h"

using namespace zpv;

ZPV_FUNCTION(KONTROLA)
{
    const QString which = args[0].text().trimmed().toUpper();
    if (which == u"FISKALNI")
        gui::openWindow([](QWidget *owner) { return new kontrola::TKontrFiskalni(owner); },
                        {.single = "TKontrFiskalni"});
    else if (which == u"PDV")
        gui::openWindow([](QWidget *owner) { return new kontrola::TKontrPDV(owner); },
                        {.single = "TKontrPDV"});
}

ZPV_FUNCTION(TKONTRFISKALNI)
{
    result = gui::windowClass<kontrola::TKontrFiskalni>("TKontrFiskalni",
                                                        {.ownership = Ownership::Borrowed});
}

ZPV_FUNCTION(TKONTRPDV)
{
    result = gui::windowClass<kontrola::TKontrPDV>("TKontrPDV", {.ownership = Ownership::Borrowed});
}
