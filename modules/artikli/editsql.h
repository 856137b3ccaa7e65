#pragma once

#include <QStringList>

// The statements of the item record dialog and the item options dialog, line by line.
namespace zpv::artikli::stmt {

// Item record dialog: lists, look-ups, load and save.
extern const QStringList freeCodes;
extern const QStringList units;
extern const QStringList tariffs;
extern const QStringList types;
extern const QString orgGroups;
extern const QString itemForEdit;
extern const QString producerSearch;
extern const QString producerByCode;
extern const QString insertItem;
extern const QString updateInfo;
extern const QString updateItem;
extern const QString updateItemPak;

// Options dialog: frame.
extern const QStringList otherCatalogues;
extern const QString wholeItem;
extern const QString deleteItem;

// Packaging levels.
extern const QStringList pakLevels;
extern const QString pakItem;
extern const QString pakUnit;
extern const QString pakRemove;
extern const QString pakInsert;

// Barcodes.
extern const QString bkdList;
extern const QString bkdAdd;
extern const QString bkdDel;
extern const QString bkdDelDefault;
extern const QString bkdDef;

// Group membership.
extern const QString grpLists;
extern const QString grpJoin;
extern const QString grpLeave;

// Links.
extern const QString lnkList;
extern const QString lnkSearch;
extern const QString lnkInto;
extern const QString lnkAdd;
extern const QString lnkDel;
extern const QString lnkDelMirror;
extern const QString lnkDelAll;
extern const QString lnkDelAllMirror;
extern const QString lnkRatio;

// Modifiers.
extern const QString modList;
extern const QString modNext;
extern const QString modAdd;
extern const QString modUpd;
extern const QString modDel;
extern const QString modDelAll;

} // namespace zpv::artikli::stmt
