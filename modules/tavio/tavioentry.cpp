// The entry points of TAVIO: the floor editor, the touch-panel editor and their classes.
#include "gui/membername.h"
#include "gui/controlsupport.h"
#include "gui/openwindow.h"
#include "modules/tavio/tpanelbutton.h"
#include "modules/tavio/tpaneledit.h"
#include "modules/tavio/treonedit.h"
#include "modules/tavio/ttracker.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::tavio;

// TAVIOREON(): the one floor editor of the desktop.
ZPV_FUNCTION(TAVIOREON)
{
    Q_UNUSED(args)
    gui::openWindow<TReonEdit>({.single = "TReonEdit"});
    result = Value();
}

ZPV_FUNCTION(TREONEDIT)
{
    result = gui::windowClass<TReonEdit>("TReonEdit", {.place = QRect(283, 137, 640, 460)});
}

// TTracker():New(parent, owner, position, size, presentation, visible): a frame with its handles
// made, not yet shown; Create shows it.
ZPV_FUNCTION(TTRACKER)
{
    Q_UNUSED(args)
    result = gui::windowClass<TTracker>("TTracker", {.place = QRect(), .inParent = true});
}

// TAVIOPANEL(): the one touch-panel editor of the desktop; a menu argument is ignored.
ZPV_FUNCTION(TAVIOPANEL)
{
    Q_UNUSED(args)
    gui::openWindow<TPanelEdit>({.single = "TPanelEdit"});
    result = Value();
}

ZPV_FUNCTION(TPANELEDIT)
{
    result = gui::windowClass<TPanelEdit>("TPanelEdit", {.place = QRect(336, 187, 800, 420)});
}

// TPanelButton():New(parent, owner, position, size, presentation, visible): the owner-drawn
// panel button; nothing in the system makes one, scripts may.
ZPV_FUNCTION(TPANELBUTTON)
{
    Q_UNUSED(args)
    result = gui::windowClass<TPanelButton>("TPanelButton",
                                            {.place = QRect(0, 0, 80, 40), .inParent = true});
}
