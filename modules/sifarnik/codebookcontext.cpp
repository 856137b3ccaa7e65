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

} // namespace zpv::sifarnik
