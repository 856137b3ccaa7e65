// The exported entry points of REPORT.

#include "treportdlg.h"

#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/openwindow.h"
#include "gui/tdsbrowse.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"

using namespace zpv;

// VIEWREPORT(vd, vid, parameters, owner): a new report dialog for the selector, returns at once.
ZPV_FUNCTION(VIEWREPORT)
{
    const Value app = globalVariable(u"SysApp");
    QWidget *desktop = widgetOf(member(app, u"DeskTop"));
    QWidget *main = widgetOf(member(app, u"App"));
    QWidget *owner = args[3].isNil() ? main : widgetOf(args[3]);
    const bool onDesktop = !owner || owner == desktop || owner == main;
    auto *dialog = gui::openWindow<reportdlg::TReportDlg>(
        {.owner = owner ? owner : desktop, .centreOn = onDesktop ? desktop : owner, .focus = false},
        [&args](reportdlg::TReportDlg &d) {
            d.vd = args[0].text();
            d.vid = args[1].text();
            // Only a TType is copied; anything else leaves the fixed parameters alone.
            if (args[2].isObject() && args[2].object()->className() == QLatin1String("TType"))
                TType::from(d.inpType)->setData(TType::from(args[2])->getData());
        });
    if (dialog->browse() && dialog->browse()->view())
        dialog->browse()->view()->setFocus();
    result = Value();
}

// The class of the report dialog, for the stored scripts that reach it by name.
ZPV_FUNCTION(TREPORTDLG) { result = gui::windowClass<reportdlg::TReportDlg>("TReportDlg"); }
