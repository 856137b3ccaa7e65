// The class functions of the entry fields and controls: each returns a class object whose
// New(parent, owner, position, size, presentation parameters, visibility) makes the control.
#include "gui/controlsupport.h"
#include "gui/dynprops.h"
#include "gui/tchart.h"
#include "gui/tdate.h"
#include "gui/tdatepicker.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "gui/tflatchart.h"
#include "gui/ticon.h"
#include "gui/timage.h"
#include "gui/timagemenu.h"
#include "gui/ttime.h"
#include "platform/functionregistry.h"
#include "platform/gui/colors.h"

namespace {

using namespace zpv;
using namespace zpv::gui;

template<typename T>
Value classObject(const char *name, QSize defaultSize)
{
    return classValue(QString::fromLatin1(name), [defaultSize](QWidget *parent, std::span<const Value> a) {
        const Value pos = arg(a, 2), size = arg(a, 3);
        const QPoint ll(pos.at(0).toInt(), pos.at(1).toInt());
        const QSize sz = size.isArray() ? QSize(size.at(0).toInt(), size.at(1).toInt()) : defaultSize;
        auto *control = new T(parent, ll, sz);
        applyPresParams(control, arg(a, 4));
        if (!arg(a, 5).isLogical() || arg(a, 5).logical())
            control->show();
        return newWidgetValue(control);
    });
}

Value menuClassObject()
{
    // A menu is a window, yet its parent keeps it: Popup returns while it is shown.
    return classValue(QStringLiteral("TImageMenu"), [](QWidget *parent, std::span<const Value>) {
        return objectValue(new TImageMenu(parent), parent ? Ownership::Borrowed : Ownership::Owned);
    });
}

} // namespace

ZPV_FUNCTION(TDATE) { result = classObject<TDate>("TDate", {100, 20}); }
ZPV_FUNCTION(TDATEMINULI) { result = classObject<TDateMinuli>("TDateMinuli", {90, 20}); }
ZPV_FUNCTION(TTIME) { result = classObject<TTime>("TTime", {84, 20}); }
ZPV_FUNCTION(TEDITSTRING) { result = classObject<TEditString>("TEditString", {100, 20}); }
ZPV_FUNCTION(TEDITNUMBER) { result = classObject<TEditNumber>("TEditNumber", {100, 20}); }
ZPV_FUNCTION(TICON) { result = classObject<TIcon>("TIcon", {24, 24}); }
ZPV_FUNCTION(TIMAGE) { result = classObject<TImage>("TImage", {100, 100}); }
ZPV_FUNCTION(TDATEPICKER) { result = classObject<TDatePicker>("TDatePicker", {100, 20}); }
ZPV_FUNCTION(TCHART) { result = classObject<TChart>("TChart", {400, 200}); }
ZPV_FUNCTION(TFLATCHART) { result = classObject<TFlatChart>("TFlatChart", {200, 136}); }
ZPV_FUNCTION(TIMAGEMENU) { result = menuClassObject(); }
