// The toolkit's forms, boxes and services reachable by name (deliverable MODINA).
#include "gui/controlsupport.h"
#include "gui/kalkulator.h"
#include "gui/talert.h"
#include "gui/tarlistbox.h"
#include "gui/tdialog.h"
#include "gui/thtml.h"
#include "gui/tprogbar.h"
#include "platform/functionregistry.h"
#include "platform/gui/placement.h"

#include <QStringList>

using namespace zpv;
using namespace zpv::gui;

namespace {

QStringList textList(const Value &array)
{
    QStringList out;
    for (int i = 0; i < array.size(); ++i)
        out << array.at(i).text();
    return out;
}

Value classObject(const char *name, ControlClass::Factory factory)
{
    return Value(ObjectPtr(std::make_shared<ControlClass>(QString::fromLatin1(name), std::move(factory))));
}

} // namespace

ZPV_FUNCTION(TDIALOG)
{
    result = classObject("TDialog", [](QWidget *, std::span<const Value> a) -> Dyn * {
        QWidget *owner = a.size() > 1 ? widgetOf(a[1]) : nullptr;
        const QPoint pos = a.size() > 2 ? QPoint(a[2].at(0).toInt(), a[2].at(1).toInt()) : QPoint();
        const QSize size = a.size() > 3 && a[3].isArray() ? QSize(a[3].at(0).toInt(), a[3].at(1).toInt())
                                                          : QSize();
        const bool ownerIsParent = a.size() > 1 && a[0].isObject() && a[0].identical(a[1]);
        return new TDialog(owner, pos, size, ownerIsParent);
    });
}

ZPV_FUNCTION(TARLISTBOX)
{
    result = classObject("TArListBox", [](QWidget *parent, std::span<const Value> a) -> Dyn * {
        auto *box = new TArListBox(parent);
        if (a.size() > 3 && a[3].isArray())
            placeChild(box, QPoint(a[2].at(0).toInt(), a[2].at(1).toInt()),
                         QSize(a[3].at(0).toInt(), a[3].at(1).toInt()));
        return box;
    });
}

ZPV_FUNCTION(TPROGBAR)
{
    result = classObject("TProgBar", [](QWidget *parent, std::span<const Value> a) -> Dyn * {
        auto *bar = new TProgBar(parent);
        if (a.size() > 3 && a[3].isArray())
            placeChild(bar, QPoint(a[2].at(0).toInt(), a[2].at(1).toInt()),
                         QSize(a[3].at(0).toInt(), a[3].at(1).toInt()));
        return bar;
    });
}

ZPV_FUNCTION(ALERTBOX)
{
    const QString title = args[1].isNil() ? QStringLiteral(" ") : args[1].text();
    const QStringList captions = args[3].isArray() ? textList(args[3]) : QStringList{QStringLiteral("~Ok")};
    const int icon = args[4].isNil() ? 12 : args[4].toInt();
    result = alertBox(widgetOf(args[0]), title, args[2].text(), captions, icon);
}

ZPV_FUNCTION(MOJ_ALER)
{
    // Texts are Unicode in memory: the code-page conversion of the lines is the identity.
    const QString text = textList(args[2]).join(u';');
    const QStringList captions = args[3].isArray() ? textList(args[3]) : QStringList{QStringLiteral("~Ok")};
    result = alertBox(widgetOf(args[4]), args[0].text(), text, captions, 12);
}

ZPV_FUNCTION(MYMSGBOX)
{
    if (args[1].isNumber())
        myMsgBox(widgetOf(args[0]), args[1].number(), args[2].text());
}

ZPV_FUNCTION(MYMSGALERT)
{
    result = myMsgAlert(widgetOf(args[0]), args[1].text());
}

ZPV_FUNCTION(KALKULATOR)
{
    openCalculator(widgetOf(args[0]));
}

ZPV_FUNCTION(URLGET)
{
    result = urlGet(args[0].text());
}

ZPV_FUNCTION(URLVIEW)
{
    urlView(args[0].text(), args[1].text(), widgetOf(args[3]));
}
