#pragma once

#include "modules/radnici/radnici_export.h"

#include <QString>
#include <QStringList>

// The SQL texts of the contracts window, its record dialogs and the contract document, as
// template lines (the TQuery placeholders). The contract list is the register's.
namespace zpv::radnici::sql {

// The contracts window.
extern const QStringList deductionList;
extern const QString ungroupedEmployees;
extern const QString topGroups;
extern const QString childGroups;
extern const QString groupEmployees;
extern const QString employeeInfo;

// The contract dialog.
extern const QString contractModels;
extern const QString insuranceGroups;
extern const QString insuranceGrounds;
extern const QString terminationGrounds;
extern const QString occupationGroups;
extern const QString occupationKinds;
extern const QString qualifications;
extern const QString occupations;
extern const QString timeSheetModels;
extern const QString placeCoefficients;
extern const QString calculationKinds;
extern const QString recipientKinds;
extern const QString reliefs;
extern const QString benefits;
extern const QString activeCurrencies;
extern const QString firstInsuranceGroup;
extern const QString firstOccupationGroup;
extern const QString firstOccupationKind;
extern const QString firstQualification;
extern const QStringList contractRow;
extern const QStringList previousService;
RADNICI_EXPORT extern const QStringList serviceAtTermination;

// The deduction dialog.
extern const QStringList entityClasses;
extern const QStringList creditorAccounts;
extern const QString deductionRow;

// The contract document.
extern const QString contractDocument;
RADNICI_EXPORT extern const QStringList contractFields;
extern const QString contractSave;

} // namespace zpv::radnici::sql
