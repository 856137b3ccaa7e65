// The data browsers reachable by name from scripts and modules.

#include "gui/tbrwselect.h"
#include "gui/tdsbrowse.h"
#include "platform/functionregistry.h"

#include <QPointer>

using namespace zpv;

namespace {

// A widget handed to scripts: a parent the form gives it owns it; one that never got a parent
// goes with the last reference.
Value widgetValue(TDsBrowse *widget)
{
    QPointer<QWidget> guard(widget);
    return Value(ObjectPtr(static_cast<Dyn *>(widget), [guard](Dyn *) {
        if (guard && !guard->parent())
            delete guard.data();
    }));
}

} // namespace

ZPV_FUNCTION(TDSBROWSE)
{
    result = widgetValue(new TDsBrowse);
}

ZPV_FUNCTION(PSELECT)
{
    const int font = args[3].isNumber() ? args[3].toInt() : 10;
    const int width = args[4].isNumber() ? args[4].toInt() : 0;
    result = PSELECT(args[0], args[1], args[2], font, width, args[5]);
}

ZPV_FUNCTION(PBRWSELECT)
{
    const int font = args[3].isNumber() ? args[3].toInt() : 10;
    const int width = args[4].isNumber() ? args[4].toInt() : 0;
    result = PSELECT(args[0], args[1], args[2], font, width);
}
