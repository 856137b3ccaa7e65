#pragma once

#include <QString>
#include <QStringList>

namespace zpv::komitenti::sql {

// The lists of the record dialogs (template lines, each ended by CR LF when used).
extern const QStringList types;
extern const QStringList places;
extern const QStringList postalNumbers;
extern const QStringList streets;
extern const QStringList billingObjects;
extern const QStringList deliveryPlaces;
extern const QStringList designations;
extern const QStringList items;
extern const QStringList currencies;
extern const QStringList banks;

// The stored rows the dialogs show, and what they propose.
extern const QString customerRow;
extern const QString customerType;
extern const QString accountRow;
extern const QString defaultCreditAccount;
extern const QString deliveryPlaceRow;
extern const QString locationRow;
extern const QString serviceRow;

// The customer register: its filter lists, the customer list with balances, the four tabs and
// the turnover window (template lines, each ended by CR LF when used).
extern const QStringList filterObjects;
extern const QStringList filterTypes;
extern const QStringList filterPlaces;
extern const QStringList filterStreets;
extern const QStringList customerList;
extern const QStringList accountList;
extern const QStringList deliveryPlaceList;
extern const QStringList assignedLocations;
extern const QStringList locationList;
extern const QStringList serviceList;
extern const QStringList stateList;
extern const QStringList stateCard;
extern const QStringList turnover;

// The correction of a customer: how many delivery places and locations he has, and his
// address carried into both.
extern const QString detailCounts;
extern const QString addressToDeliveryPlaces;
extern const QString addressToLocations;

} // namespace zpv::komitenti::sql
