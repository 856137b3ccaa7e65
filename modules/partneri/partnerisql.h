#pragma once

#include <QString>
#include <QStringList>

namespace zpv::partneri::sql {

// The register window.
extern const QString kindTableExists;
extern const QStringList kindList;
extern const QStringList partnerList;
extern const QStringList contactList;
extern const QStringList accountList;
extern const QStringList unitList;

// The record dialogs.
extern const QString kindsForDialog;
extern const QString municipalities;
extern const QStringList purchasePoints;
extern const QString partnerRow;
extern const QString accountRow;
extern const QString unitRow;
extern const QString defaultDebitAccount;
extern const QString defaultCreditAccount;
extern const QString currencies;
extern const QString banks;

// Sales conditions.
extern const QStringList conditionList;
extern const QStringList conditionObjects;
extern const QStringList paymentMethods;
extern const QString conditionRow;

// Mass services.
extern const QStringList serviceObjects;
extern const QStringList serviceList;
extern const QStringList serviceItems;
extern const QString serviceRow;

// Price lists.
extern const QStringList priceObjects;
extern const QStringList priceList;
extern const QString objectKind;

} // namespace zpv::partneri::sql
