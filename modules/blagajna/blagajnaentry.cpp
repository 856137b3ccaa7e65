// The entry points of BLAGAJNA: debt collection at a collection place, the collectors report,
// and the classes stored scripts reach.
#include "modules/blagajna/tblagkomizbor.h"
#include "gui/message.h"
#include "modules/blagajna/tblagkomnaplata.h"
#include "modules/blagajna/tblagkomtrazi.h"
#include "modules/blagajna/tinkasanti.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "gui/openwindow.h"

#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/membername.h"
#include "platform/functionregistry.h"

using namespace zpv;

// BLAGNAPKOMITENTI(): the modal chooser of the firm's collection places; a choice opens a new
// search window for the place.
ZPV_FUNCTION(BLAGNAPKOMITENTI)
{
    Q_UNUSED(args)
    result = Value();
    if (sifarnik::currentFirm().trimmed().isEmpty()) {
        gui::warning(QStringLiteral("Klijent mora biti odabran."));
        return;
    }
    blagajna::TBlagKomIzbor izbor(sifarnik::mainWindow());
    izbor.create();
    centerOn(&izbor, sifarnik::desktop());
    izbor.showModal();
}

// INKASANTI(): the one collectors report of the desktop, brought forward when it is open.
ZPV_FUNCTION(INKASANTI)
{
    Q_UNUSED(args)
    gui::openWindow<blagajna::TInkasanti>({.single = "TInkasanti"});
    result = Value();
}

ZPV_FUNCTION(TBLAGKOMIZBOR) { result = gui::windowClass<blagajna::TBlagKomIzbor>("TBlagKomIzbor"); }
ZPV_FUNCTION(TBLAGKOMTRAZI) { result = gui::windowClass<blagajna::TBlagKomTrazi>("TBlagKomTrazi"); }
ZPV_FUNCTION(TBLAGKOMNAPLATA) { result = gui::windowClass<blagajna::TBlagKomNaplata>("TBlagKomNaplata"); }
ZPV_FUNCTION(TINKASANTI) { result = gui::windowClass<blagajna::TInkasanti>("TInkasanti"); }
