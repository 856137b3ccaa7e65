// The entry point of OTKUP: the purchase point and cash desk chosen, then a new purchase
// window for them, and the window classes scripts reach.
#include "modules/otkup/totkup.h"
#include "gui/message.h"
#include "modules/otkup/totkupizbor.h"

#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"
#include "modules/sifarnik/formkit.h"

#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "platform/functionregistry.h"

#include <QTabWidget>

using namespace zpv;

// OTKUP(): every accepted choice opens another purchase window, also for a point already open.
ZPV_FUNCTION(OTKUP)
{
    Q_UNUSED(args)
    result = Value();
    if (sifarnik::currentFirm().trimmed().isEmpty()) {
        gui::warning(QStringLiteral("Klijent mora biti odabran."));
        return;
    }
    Value ret;
    {
        otkup::TOtkupIzbor izbor(sifarnik::mainWindow());
        izbor.create();
        centerOn(&izbor, sifarnik::desktop());
        if (izbor.showModal() != 1)
            return;
        ret = izbor.ret();
    }
    auto *w = gui::openWindow<otkup::TOtkup>({.focus = false}, [&ret](otkup::TOtkup &w) {
        TType &in = *TType::from(w.inpParam());
        for (const Value &zapis : {ret.at(0), ret.at(1)}) {
            const TType &z = *TType::from(zapis);
            for (int i = 0; i < z.count(); ++i)
                in.set(z.nameAt(i), z.valueAt(i));
        }
    });
    w->tabs()->currentWidget()->setFocus();
}

ZPV_FUNCTION(TOTKUPIZBOR) { result = gui::windowClass<otkup::TOtkupIzbor>("TOtkupIzbor"); }
ZPV_FUNCTION(TOTKUP) { result = gui::windowClass<otkup::TOtkup>("TOtkup"); }
