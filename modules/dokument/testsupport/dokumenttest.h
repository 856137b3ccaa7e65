#pragma once

// What the document window tests share: opening a kind's window, moving through its lists,
// reaching its menus.

#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/tmenubutton.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "gui/timagemenu.h"
#include "platform/globals.h"
#include "platform/modalservice.h"

#include <QAction>
#include <QCoreApplication>
#include <QTest>

#include <vector>

namespace zpv::test {

// The texts of the boxes shown so far, dialogs left out.
inline QStringList boxTexts(const ScriptedModalService &modal)
{
    QStringList out;
    for (const ModalRequest &r : modal.seen())
        if (!r.text.isEmpty())
            out << r.text;
    return out;
}

// A document window of a kind, its filter shown and its list searched: every document, or the
// one `dokId` names, shown open. Null when the kind has no definition.
inline dokument::TDokDokument *openDocuments(const dokument::TDokDokument::Input &kind,
                                             const QString &dokId = {})
{
    auto *w = new dokument::TDokDokument(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->create(kind);
    if (w->definitionError()) {
        delete w;
        return nullptr;
    }
    w->initFilter();
    w->showFlt();
    w->trazi(dokId);
    if (!dokId.isEmpty())
        w->showDok();
    w->show();
    return w;
}

// Moves a grid to its row n (from 1), as a click on the row does.
inline void goRow(TDsBrowse *grid, int n)
{
    const QModelIndex index = grid->model()->index(n - 1, 0);
    grid->view()->setFocus();
    grid->view()->setCurrentIndex(index);
    QCoreApplication::processEvents();
}

// Moves the document list to the document whose `column` holds `value`, as a click on its row
// does; false when there is none or the window did not follow.
inline bool goToDocument(dokument::TDokDokument *w, const QString &value,
                         const QString &column = QStringLiteral("dokid"))
{
    TPgTable *ds = w->dsHdr();
    const int at = ds->colPos(column);
    const int id = ds->colPos(QStringLiteral("dokid"));
    for (int r = 1; at && r <= ds->rowCount(); ++r) {
        if (ds->cell(r, at).text().trimmed() == value) {
            const QString dokId = ds->cell(r, id).text();
            goRow(w->brwHdr(), r);
            return w->dokId() == dokId;
        }
    }
    return false;
}

// Calls a method of a window by name, as its menu or key does; a method it does not answer
// fails the test.
inline Value call(Dyn *w, const char *method, const std::vector<Value> &args = {})
{
    Value result;
    if (!w || !w->callMethod(QString::fromLatin1(method), args, result))
        QTest::qFail(
            qPrintable(QStringLiteral("%1 is not answered").arg(QLatin1StringView(method))),
            __FILE__, __LINE__);
    return result;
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
inline bool choose(dokument::TDokDokument *w, const QString &menu, const QString &caption,
                   const QString &sub = {})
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
