#pragma once

// What the goods window tests share: the windows made by name as their openers make them, and
// the readings of the card's totals.

#include "modules/dokument/testsupport/dokumenttest.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "gui/membername.h"
#include "platform/functionregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include <utility>

namespace zpv::test {

using Input = QList<std::pair<QString, Value>>;

// The values of the windows a case made by name: a window made so belongs to its values, so
// the case keeps them until its cleanup.
inline std::vector<Value> &keptWindows()
{
    static std::vector<Value> kept;
    return kept;
}

// A ROBNO window made by its class function, as a stored script or an opener does:
// New(desktop, owner, ..., .F.), then its InpParam filled. The owner keeps it.
template <typename W>
W *robnoWindow(const char *function, QWidget *owner, const Input &input)
{
    const Result<Value> cls = callByName(QStringLiteral("ROBNO"), QString::fromLatin1(function), {});
    if (!cls.ok()) {
        qWarning("%s", qPrintable(cls.error().message));
        return nullptr;
    }
    const Value args[] = {Value(), objectValue(owner), Value(), Value(), Value(), Value(false)};
    const Value w = zpv::callMethod(*cls, u"New", args);
    keptWindows().push_back(w);
    const Value in = member(w, u"InpParam");
    for (const auto &[name, value] : input)
        TType::from(in)->set(name, value);
    return dynamic_cast<W *>(widgetOf(w));
}

// One case's world: a fresh demo database logged in as the administrator in firm 001 and
// year 2025, the modal script, and the owner of the windows the case opens.
struct RobnoCase
{
    std::unique_ptr<TestDatabase> db;
    ScriptedModalService modal;
    std::unique_ptr<QWidget> host;

    void start()
    {
        db.reset();
        db = std::make_unique<TestDatabase>();
        QVERIFY2(db->open(), qPrintable(db->error()));
        QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
        startScript(modal);
        host = std::make_unique<QWidget>();
    }
    void finish()
    {
        keptWindows().clear();
        host.reset();
        finishCase(modal);
    }
    // Statements the workstation may not run (the case's own set-up), in the demo year.
    bool superExec(const QString &sql) const
    {
        auto super = db->connectAsSuperuser();
        if (!super)
            return false;
        const ExecOutcome out =
            super->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025;") + sql, false);
        if (!out.ok)
            qWarning("%s", qPrintable(out.message));
        return out.ok;
    }
};

inline QCheckBox *box(QWidget *w, const char *name)
{
    return qobject_cast<QCheckBox *>(gui::memberChild(w, QString::fromLatin1(name)));
}

inline QString labelText(QWidget *w, const char *name)
{
    const auto *l = qobject_cast<QLabel *>(gui::memberChild(w, QString::fromLatin1(name)));
    return l ? l->text() : QStringLiteral("<none>");
}

// A number as a picture shows it ("1,234.500").
inline double shownNumber(QString text)
{
    return text.remove(u',').trimmed().toDouble();
}

// The report dialog a print opened: a visible top-level window that was not there before.
inline QWidget *reportDialog(const QList<QWidget *> &before)
{
    for (QWidget *t : QApplication::topLevelWidgets())
        if (!before.contains(t) && t->isVisible() &&
            QByteArray(t->metaObject()->className()).endsWith("TReportDlg"))
            return t;
    return nullptr;
}

} // namespace zpv::test
