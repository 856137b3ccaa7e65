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
extern const QStringList insertItem;
extern const QStringList updateInfo;
extern const QStringList updateItem;
extern const QStringList updateItemPak;

// Options dialog: frame.
extern const QStringList otherCatalogues;
extern const QStringList wholeItem;
extern const QString deleteItem;

// Packaging levels.
extern const QStringList pakLevels;
extern const QStringList pakItem;
extern const QStringList pakUnit;
extern const QStringList pakRemove;
extern const QStringList pakInsert;

// Barcodes.
extern const QStringList bkdList;
extern const QStringList bkdAdd;
extern const QStringList bkdDel;
extern const QStringList bkdDef;

// Group membership.
extern const QStringList grpLists;
extern const QStringList grpJoin;
extern const QStringList grpLeave;

// Links.
extern const QStringList lnkList;
extern const QString lnkSearch;
extern const QString lnkInto;
extern const QString lnkAdd;
extern const QString lnkDel;
extern const QString lnkDelMirror;
extern const QString lnkDelAll;
extern const QString lnkDelAllMirror;
extern const QString lnkRatio;

// Modifiers.
extern const QStringList modList;
extern const QStringList modNext;
extern const QStringList modAdd;
extern const QStringList modUpd;
extern const QStringList modDel;
extern const QStringList modDelAll;

} // namespace zpv::artikli::stmt
