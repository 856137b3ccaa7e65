#pragma once

// What the codebook tests share: opening a window the way its menu row does, typing into a
// record dialog and confirming it, answering questions, reading the database.

#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/testsupport/testdatabase.h"
#include "gui2/tdialogedit.h"
#include "gui2/tselselect.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "db/tpgtable.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui/testsupport/testsession.h"
#include "gui/testsupport/windowtest.h"
#include "modules/sifarnik/codebookwindow.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/testsupport/modaltest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <utility>

namespace zpv::test {

// Calls a menu entry by name, as a "D" menu row does, and returns the window of the class it
// opened (a new one, else the open one it brought forward).
template <typename Window>
Window *openByName(const QString &library, const QString &function, const QString &className)
{
    const auto windows = [&className] {
        QList<Window *> out;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = dynamic_cast<Window *>(w);
            if (d && w->isVisible() && sameName(d->className(), className))
                out << d;
        }
        return out;
    };
    const QList<Window *> before = windows();
    const Value noArgument[] = {Value()};
    const Result<Value> r = callByName(library, function, noArgument);
    if (!r.ok())
        qWarning("%s", qPrintable(r.error().message));
    Window *found = nullptr;
    for (Window *w : windows()) {
        if (!found || !before.contains(w))
            found = w;
    }
    if (found && !QTest::qWaitForWindowActive(found))
        qWarning("the window did not become active");
    return found;
}

template <typename Window> int openCount(const QString &className)
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *d = dynamic_cast<Window *>(w);
        n += d && w->isVisible() && sameName(d->className(), className);
    }
    return n;
}

// Closes every top-level window left over and lets the deferred deletions run.
inline void closeAllWindows()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// After a case: its windows closed, its script used up with nothing unanswered.
inline void finishCase(ScriptedModalService &modal)
{
    closeAllWindows();
    checkScriptDone(modal);
}

using FieldValues = QList<std::pair<QString, QString>>;

// Types each value into its field as a user would (text fields cleared first, lists set to the
// code) and leaves the field with Enter, so focus-out actions run.
inline void typeInto(modina2::TDialogEdit *dlg, const FieldValues &values)
{
    QVERIFY(dlg);
    QVERIFY(QTest::qWaitForWindowActive(dlg));
    for (const auto &[name, value] : values) {
        const int id = dlg->idByItem(Value(name));
        QVERIFY2(id > 0, qPrintable(name));
        QWidget *w = dlg->control(id);
        w->setFocus();
        QCoreApplication::processEvents();
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->clear();
            // Keys for what a keyboard types directly; letters such as "č" are inserted, as an
            // input method would.
            for (const QChar c : value) {
                if (c.unicode() < 128)
                    QTest::keyClicks(edit, QString(c));
                else
                    edit->insert(QString(c));
            }
        } else {
            dlg->setData(Value(name), Value(value));
        }
        QTest::keyClick(w, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
}

// typeInto, then "Ok" (or "Odustani").
inline void fillAndConfirm(modina2::TDialogEdit *dlg, const FieldValues &values, bool ok = true)
{
    typeInto(dlg, values);
    QTest::keyClick(ok ? dlg->okButton() : dlg->cancelButton(), Qt::Key_Return);
}

inline modina2::TDialogEdit *editDialog(const ModalRequest &r)
{
    return qobject_cast<modina2::TDialogEdit *>(r.dialog.data());
}

// The text a field shows now (a look-up's code).
inline QString fieldText(modina2::TDialogEdit *dlg, const QString &name)
{
    QWidget *w = dlg->control(dlg->idByItem(Value(name)));
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *sel = qobject_cast<modina2::TSelSelect *>(w))
        return sel->codeEdit()->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    return {};
}

// Answers the next record dialog by typing `values`; `check` looks at it first.
inline void answerDialog(ScriptedModalService &modal, FieldValues values, bool ok = true,
                         std::function<void(modina2::TDialogEdit *)> check = {})
{
    modal.act([values = std::move(values), ok, check = std::move(check)](ModalRequest &r) {
        auto *dlg = qobject_cast<modina2::TDialogEdit *>(r.dialog.data());
        QVERIFY(dlg);
        if (check)
            check(dlg);
        fillAndConfirm(dlg, values, ok);
    });
}

// Moves the grid to the row whose first column is `code`; false when there is none.
inline bool clickRow(TDsBrowse *grid, const QString &code)
{
    auto *ds = dynamic_cast<TPgTable *>(grid->dataSet.object().get());
    for (int r = 1; ds && r <= ds->rowCount(); ++r) {
        const Value cell = ds->cell(r, 1);
        const QString text = cell.isNumber() ? QString::number(cell.number()) : cell.text();
        if (text.trimmed() == code) {
            const QModelIndex index = grid->model()->index(r - 1, 0);
            grid->view()->setFocus();
            grid->view()->scrollTo(index);
            grid->view()->setCurrentIndex(index);
            QCoreApplication::processEvents();
            return ds->recNo() == r && grid->view()->currentIndex().row() == r - 1;
        }
    }
    return false;
}

// Types a search text into the window's search field and leaves it with Enter.
inline void searchFor(sifarnik::CodebookWindow *w, const QString &text)
{
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("the window did not become active");
    w->searchField()->setFocus();
    w->searchField()->clear();
    QTest::keyClicks(w->searchField(), text);
    QTest::keyClick(w->searchField(), Qt::Key_Return);
}

// Opens a codebook by its menu entry (library and function of one name).
inline sifarnik::CodebookWindow *openCodebook(const QString &entry, const QString &className)
{
    return openByName<sifarnik::CodebookWindow>(entry, entry, className);
}

// openCodebook, then a search for `text`.
inline sifarnik::CodebookWindow *openAndSearch(const QString &entry, const QString &className,
                                               const QString &text)
{
    auto *w = openCodebook(entry, className);
    if (w)
        searchFor(w, text);
    return w;
}

// The text of one column in every row the window lists, trimmed.
inline QStringList columnTexts(sifarnik::CodebookWindow *w, int column)
{
    QStringList out;
    for (int r = 1; r <= w->dataSet().rowCount(); ++r)
        out << w->dataSet().cell(r, column).text().trimmed();
    return out;
}

// A key pressed in a grid, as the user presses it.
inline void gridKey(gui::GridView *view, Qt::Key key)
{
    view->setFocus();
    QTest::keyClick(view, key);
}

// Corrects the code of the row showing `from` to `to` from the keyboard: Insert, then the record
// dialog; false when no row shows `from`.
inline bool changeCode(ScriptedModalService &modal, sifarnik::CodebookWindow *w,
                       const QString &from, const QString &to)
{
    if (!clickRow(w->grid(), from))
        return false;
    answerDialog(modal, {{QStringLiteral("strSifra"), to}});
    gridKey(w->grid()->view(), Qt::Key_Insert);
    return true;
}

} // namespace zpv::test
