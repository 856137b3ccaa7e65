#pragma once

// Driving a record dialog as a user does: keys typed into its fields, list entries chosen with
// the arrows, the report dialog an action opened.
#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui2/tdialogedit.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/dyn.h"
#include "platform/globals.h"
#include "platform/modalservice.h"

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace zpv::test::recorddialog {

using modina2::TDialogEdit;

// Types text as keys; QTest's own typing takes Latin-1 only, so other letters (Č, Ž, „)
// go as key events of their own.
inline void keys(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(w, QString(c));
            continue;
        }
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

inline QLineEdit *edit(TDialogEdit *dlg, const char *name)
{
    auto *e = qobject_cast<QLineEdit *>(dlg->control(dlg->idByItem(Value(name))));
    if (!e)
        qFatal("no text field %s", name);
    return e;
}

inline QComboBox *combo(TDialogEdit *dlg, const char *name)
{
    auto *c = qobject_cast<QComboBox *>(dlg->control(dlg->idByItem(Value(name))));
    if (!c)
        qFatal("no list field %s", name);
    return c;
}

// Types into a text field as a user does: the field emptied first, the text typed, Tab.
inline void type(TDialogEdit *dlg, const char *name, const QString &text)
{
    QLineEdit *e = edit(dlg, name);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    keys(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

// Chooses the entry of a list whose text starts with `start` with the arrow keys, as a user
// does, then leaves the field.
inline void choose(TDialogEdit *dlg, const char *name, const QString &start)
{
    QComboBox *c = combo(dlg, name);
    c->setFocus();
    int target = -1;
    for (int i = 0; i < c->count(); ++i)
        if (target < 0 && c->itemText(i).startsWith(start))
            target = i;
    if (target < 0)
        qFatal("no entry %s in %s", qPrintable(start), name);
    if (c->currentIndex() == target)
        QTest::keyClick(c, target + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
    while (c->currentIndex() < target)
        QTest::keyClick(c, Qt::Key_Down);
    while (c->currentIndex() > target)
        QTest::keyClick(c, Qt::Key_Up);
    QTest::keyClick(c, Qt::Key_Tab);
}

inline TDialogEdit *dialogOf(ModalRequest &r)
{
    auto *dlg = qobject_cast<TDialogEdit *>(r.dialog.data());
    if (!dlg)
        qFatal("the modal run is not a record dialog: %s", qPrintable(r.title));
    if (!QTest::qWaitForWindowActive(dlg))
        qWarning("the record dialog is not active");
    return dlg;
}

// The report dialog an action opened: REPORT is loaded by name, so its dialog is the new
// visible window of that class, reached through its script members.
inline QWidget *openedReport(const std::function<void()> &action)
{
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    action();
    for (QWidget *t : QApplication::topLevelWidgets())
        if (!before.contains(t) && t->isVisible() &&
            QByteArray(t->metaObject()->className()).endsWith("TReportDlg"))
            return t;
    return nullptr;
}

inline Value reportMember(QWidget *report, QStringView name)
{
    return member(objectValue(report, dynamic_cast<Dyn *>(report)), name);
}

// The codes of the reports the dialog lists.
inline QStringList reportCodes(QWidget *report)
{
    QStringList out;
    auto *ds = dynamic_cast<TPgTable *>(reportMember(report, u"Ds").object().get());
    for (int row = 1; ds && row <= ds->rowCount(); ++row)
        out << ds->cell(row, ds->colPos(QStringLiteral("sifra"))).text().trimmed();
    return out;
}

} // namespace zpv::test::recorddialog
