#pragma once

#include <QString>
#include <QStringList>

// The SQL texts of the employee register and its dialogs, as template lines (the TQuery
// placeholders: "$NAME" a literal, "@NAME" text placed where the window builds it, "#OID").
namespace zpv::radnici::sql {

// The register window.
extern const QStringList employeeList;
extern const QStringList accountList;
extern const QStringList contractList;
extern const QStringList groupList;
extern const QString detail;
extern const QStringList groupChoice;
extern const QString groupChange;
extern const QString clearDefaultAccount;

// The personnel file.
extern const QStringList identKinds;
extern const QStringList places;
extern const QStringList nationalities;
extern const QStringList religions;
extern const QStringList languages;
extern const QStringList holidays;
extern const QString photoRead;
extern const QString photoWrite;

// The record edit dialogs.
extern const QString accountRow;
extern const QString currencies;
extern const QString banks;
extern const QString employeeByCode;
extern const QStringList units;
extern const QString states;
extern const QString nationalitiesPlain;
extern const QString languagesPlain;
extern const QString religionsPlain;
extern const QString jmbgCheck;

} // namespace zpv::radnici::sql
