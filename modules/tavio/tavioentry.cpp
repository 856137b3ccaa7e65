// The entry points of TAVIO: the floor editor, the touch-panel editor and their classes.
#include "gui/controlsupport.h"
#include "modules/sifarnik/windowclass.h"
#include "modules/tavio/tpanelbutton.h"
#include "modules/tavio/tpaneledit.h"
#include "modules/tavio/treonedit.h"
#include "modules/tavio/ttracker.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::tavio;

namespace {

QPoint pointOr(const Value &v, QPoint fallback)
{
    return v.size() == 2 ? QPoint(v.at(0).toInt(), v.at(1).toInt()) : fallback;
}

} // namespace

// TAVIOREON(): the one floor editor of the desktop.
ZPV_FUNCTION(TAVIOREON)
{
    Q_UNUSED(args)
    sifarnik::openRegister<TReonEdit>("TReonEdit");
    result = Value();
}

ZPV_FUNCTION(TREONEDIT) { result = sifarnik::placedWindowClass<TReonEdit>("TReonEdit", {283, 137}, {640, 460}); }

// TTracker():New(parent, owner, position, size, presentation, visible): a frame with its handles
// made, not yet shown; Create shows it.
ZPV_FUNCTION(TTRACKER)
{
    Q_UNUSED(args)
    result = gui::classValue(u"TTracker"_qs, [](QWidget *parent, std::span<const Value> a) {
        const QPoint size = pointOr(arg(a, 3), {0, 0});
        return gui::newWidgetValue(new TTracker(parent, pointOr(arg(a, 2), {0, 0}), QSize(size.x(), size.y())));
    });
}

// TAVIOPANEL(): the one touch-panel editor of the desktop; a menu argument is ignored.
ZPV_FUNCTION(TAVIOPANEL)
{
    Q_UNUSED(args)
    sifarnik::openRegister<TPanelEdit>("TPanelEdit");
    result = Value();
}

ZPV_FUNCTION(TPANELEDIT) { result = sifarnik::placedWindowClass<TPanelEdit>("TPanelEdit", {336, 187}, {800, 420}); }

// TPanelButton():New(parent, owner, position, size, presentation, visible): the owner-drawn
// panel button; nothing in the system makes one, scripts may.
ZPV_FUNCTION(TPANELBUTTON)
{
    Q_UNUSED(args)
    result = gui::classValue(u"TPanelButton"_qs, [](QWidget *parent, std::span<const Value> a) {
        const QPoint size = pointOr(arg(a, 3), {80, 40});
        return gui::newWidgetValue(new TPanelButton(parent, pointOr(arg(a, 2), {0, 0}), QSize(size.x(), size.y())));
    });
}
