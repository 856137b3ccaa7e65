#pragma once

// What the document window tests share: the session as the program leaves it after a login of
// the administrator in the demo firm's business year 2025.

#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/tmenubutton.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "gui/arkon/ttype.h"
#include "gui/timagemenu.h"
#include "platform/globals.h"

#include <QAction>
#include <QCoreApplication>

namespace zpv::test {

// False when a step fails: the search path of the year, SysApp:Godina, the login.
inline bool prepareDocumentSession()
{
    prepareSession();
    if (!PGEXEC(nullptr, Value(QStringLiteral("set search_path to public, root, funkcije, posl2025"))))
        return false;
    // The year's tables are written through cursors too, as after a login.
    PGSCHEMAADD(nullptr, QStringLiteral("posl2025"));
    Value sysApp = TType::newObject();
    TType::from(sysApp)->set(u"Godina", QStringLiteral("2025"));
    setGlobalVariable(u"SysApp", sysApp);
    return scalar(QStringLiteral("select count(*) from login('ADMIN','admin')")) == u"1";
}

// The document window's menus as a user reaches them.
inline dokument::TMenuButton *button(dokument::TDokDokument *w, const QString &caption)
{
    for (dokument::TMenuButton *b : w->findChildren<dokument::TMenuButton *>()) {
        if (b->caption() == caption)
            return b;
    }
    return nullptr;
}

// The captions of a menu's items in order; a separator shows as "-", a submenu as "[title]".
inline QStringList captions(gui::TImageMenu *m)
{
    QStringList out;
    for (int i = 1; i <= m->actions().size(); ++i) {
        if (m->isSeparatorItem(i))
            out << QStringLiteral("-");
        else if (m->actions().at(i - 1)->menu())
            out << u'[' + m->captionOf(i).value_or(QString()) + u']';
        else
            out << m->captionOf(i).value_or(QString());
    }
    return out;
}

inline QAction *item(gui::TImageMenu *m, const QString &caption)
{
    for (int i = 1; i <= m->actions().size(); ++i) {
        if (m->captionOf(i) == caption)
            return m->actions().at(i - 1);
    }
    return nullptr;
}

inline gui::TImageMenu *submenu(dokument::TDokDokument *w, const QString &caption)
{
    QAction *a = item(button(w, QStringLiteral("Akcije"))->menu(), caption);
    return a ? qobject_cast<gui::TImageMenu *>(a->menu()) : nullptr;
}

// Chooses an item of a button's menu, or of a submenu of "Akcije", as a click would.
inline bool choose(dokument::TDokDokument *w, const QString &menu, const QString &caption, const QString &sub = {})
{
    gui::TImageMenu *m = sub.isEmpty() ? button(w, menu)->menu() : submenu(w, sub);
    QAction *a = m ? item(m, caption) : nullptr;
    if (!a)
        return false;
    a->trigger();
    QCoreApplication::processEvents();
    return true;
}

} // namespace zpv::test
