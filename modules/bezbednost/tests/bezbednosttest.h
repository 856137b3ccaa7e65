#pragma once

// What the window tests of BEZBEDNOST share: the demo database and reading it.

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/testsupport/testsession.h"
#include "gui/testsupport/windowtest.h"
#include "platform/modalservice.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

namespace zpv::test {

// What the server keeps that the workstation role may not read (a password hash, a mail
// password from the owner's encrypted store), read as the installer: the first column of the
// first row, "" without one; a refusal fails the test with the server's words.
inline QString asInstaller(const TestDatabase &db, const QString &sql)
{
    const auto conn = db.connectAsSuperuser();
    if (!conn || !exec(*conn, QStringLiteral("set search_path to public, root, funkcije;")))
        return QStringLiteral("<no installer's session>");
    return scalar(*conn, sql);
}

// A stored mail password: the user's own account (firm "") or his identity for a firm.
inline QString storedMailPassword(const TestDatabase &db, const QString &user, const QString &firm = {})
{
    return asInstaller(db, QStringLiteral("select pgp_sym_decrypt(sifra, (select kljuc from zastita.kljuc)) "
                                          "from zastita.mail_lozinka where korisnik='%1' and klijent='%2';")
                               .arg(user, firm));
}

// The first row as a record (a TType value), NIL when there is none.
inline Value firstRow(const QString &sql)
{
    const ExecOutcome out = defaultConnection()->exec(sql, false);
    if (!out.ok || !out.result || out.result->rows() == 0)
        return {};
    Value record = TType::newObject();
    for (int c = 0; c < out.result->cols(); ++c)
        TType::from(record)->set(out.result->fieldNames().at(c), out.result->cell(0, c));
    return record;
}

template <typename T>
T *topLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    }
    return nullptr;
}

// A modal run that is a plain message: its text.
inline QStringList messages(const ScriptedModalService &modal)
{
    QStringList out;
    for (const ModalRequest &r : modal.seen())
        if (r.kind != ModalRequest::Kind::Dialog)
            out << r.text;
    return out;
}

} // namespace zpv::test
