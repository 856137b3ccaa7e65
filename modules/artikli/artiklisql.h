#pragma once

#include <QStringList>

// The statements of the item windows: a list's template line by line as the windows build it
// ($NAME literals, @NAME texts); a statement run once with its values as $1, $2, ... (their order
// beside it).
namespace zpv::artikli::stmt {

// Catalogue list.
extern const QStringList catalogueList;
extern const QString nextCatalogue;

// Item browser: the browse query and the lists of the filter panel.
extern const QStringList browse;
extern const QStringList orgList;
extern const QStringList groupList;
extern const QStringList typeList;
extern const QStringList tariffList;
extern const QString activeGroups;

// Search lines (in the order of the filter panel) and the producer look-up.
extern const QString bySifra;
extern const QString byNaziv;
extern const QString byBarkod;
extern const QString byProizv;
extern const QString byOrgGrp;
extern const QString byGrupa;
extern const QString byTip;
extern const QString byTarifa;
extern const QString byStatus;
extern const QString producers;
extern const QString oneItem;

// Export, group actions, details.
extern const QString exportRows;
extern const QString joinGroup;
extern const QString leaveGroup;
extern const QString details;

} // namespace zpv::artikli::stmt
