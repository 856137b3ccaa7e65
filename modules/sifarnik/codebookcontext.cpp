#include "modules/sifarnik/codebookcontext.h"

#include "gui/arkon/windowplace.h"
#include "platform/globals.h"

#include <QWidget>

namespace zpv::sifarnik {

Value sysMember(QStringView global, QStringView name)
{
    return member(globalVariable(global), name);
}

QWidget *desktop()
{
    return widgetOf(sysMember(u"SysApp", u"DeskTop"));
}

QWidget *mainWindow()
{
    return widgetOf(sysMember(u"SysApp", u"App"));
}

QString currentFirm()
{
    return sysMember(u"SysKli", u"Sifra").text();
}

QWidget *parentOrDesktop(const Value &parent)
{
    QWidget *w = widgetOf(parent);
    return w ? w : desktop();
}

Value windowValue(QWidget *window)
{
    return objectValue(window); // NIL for a widget that does not answer by name
}

namespace {

QWidget *showCentred(const WindowFactory &make)
{
    QWidget *w = make(mainWindow());
    if (!w)
        return nullptr;
    centerOn(w, desktop());
    w->show();
    return w;
}

void focus(QWidget *w)
{
    w->raise();
    w->activateWindow();
}

} // namespace

QWidget *openOrFocus(const QString &className, const WindowFactory &make, bool focusNew)
{
    if (QWidget *open = widgetOf(findChild(desktop(), className)); open && open->isVisible()) {
        focus(open);
        return open;
    }
    QWidget *w = showCentred(make);
    if (w && focusNew)
        focus(w);
    return w;
}

QWidget *openNew(const WindowFactory &make)
{
    return showCentred(make);
}

namespace {

class WindowClass final : public Dyn
{
public:
    WindowClass(QString name, WindowFactory make)
        : m_name(std::move(name))
        , m_make(std::move(make))
    {}
    QString className() const override { return m_name; }
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override
    {
        if (sameName(name, u"New")) {
            QWidget *owner = args.size() > 1 ? widgetOf(args[1]) : nullptr;
            result = windowValue(m_make(owner ? owner : mainWindow()));
            return true;
        }
        if (sameName(name, u"ClassName")) {
            result = m_name;
            return true;
        }
        return false;
    }

private:
    QString m_name;
    WindowFactory m_make;
};

} // namespace

Value windowClass(const QString &className, const WindowFactory &make)
{
    return Value(ObjectPtr(std::make_shared<WindowClass>(className, make)));
}

} // namespace zpv::sifarnik
