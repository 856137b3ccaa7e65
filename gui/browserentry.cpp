// The data browsers reachable by name from scripts and modules.

#include "gui/controlsupport.h"
#include "gui/dynprops.h"
#include "gui/tbrwselect.h"
#include "gui/tdlgedt.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/tlstsearch.h"
#include "gui/tpgbrowse.h"
#include "gui/tpgcolbrowse.h"
#include "platform/functionregistry.h"
#include "platform/gui/colors.h"
#include "platform/gui/placement.h"

using namespace zpv;

namespace {

// The class object of a browser control: New(parent, owner, position, size, presentation
// parameters, visibility) makes it at the platform's geometry.
template<typename T>
Value controlClass(const char *name, QSize defaultSize)
{
    return gui::classValue(QString::fromLatin1(name), [defaultSize](QWidget *parent,
                                                                    std::span<const Value> a) {
        using gui::arg;
        auto *control = new T(parent);
        const Value pos = arg(a, 2), size = arg(a, 3);
        const QSize sz = size.isArray() ? QSize(size.at(0).toInt(), size.at(1).toInt()) : defaultSize;
        if (parent)
            gui::placeChild(control, QPoint(pos.at(0).toInt(), pos.at(1).toInt()), sz);
        else
            control->resize(sz);
        gui::applyPresParams(control, arg(a, 4));
        if (arg(a, 5).isLogical() && !arg(a, 5).logical())
            control->hide();
        return gui::newWidgetValue(control);
    });
}

} // namespace

ZPV_FUNCTION(TDSLISTBOX) { result = controlClass<TDsListBox>("TDsListBox", {100, 20}); }
ZPV_FUNCTION(TPGBROWSE) { result = controlClass<TPgBrowse>("TPgBrowse", {300, 200}); }
ZPV_FUNCTION(TPGCOLBROWSE) { result = controlClass<TPgColBrowse>("TPgColBrowse", {300, 200}); }
ZPV_FUNCTION(TLSTSEARCH) { result = controlClass<TLstSearch>("TLstSearch", {240, 42}); }

ZPV_FUNCTION(TDLGEDT)
{
    result = gui::classValue(QStringLiteral("TDlgEdt"), [](QWidget *, std::span<const Value> a) {
        using gui::arg;
        const Value pos = arg(a, 2), size = arg(a, 3);
        const QPoint ll = pos.size() == 2 ? QPoint(pos.at(0).toInt(), pos.at(1).toInt()) : QPoint(317, 116);
        const QSize sz = size.size() == 2 ? QSize(size.at(0).toInt(), size.at(1).toInt()) : QSize(640, 480);
        return gui::newWidgetValue(new TDlgEdt(gui::widgetOf(arg(a, 1)), ll, sz));
    });
}

ZPV_FUNCTION(TDSBROWSE)
{
    result = gui::newWidgetValue(new TDsBrowse);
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
