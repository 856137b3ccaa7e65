#pragma once

#include <QString>
#include <QStringList>

// The statements of the floor and touch-panel editors. A statement run once takes its values as
// bound parameters, in the order given beside it; the article search is a list's template
// (TQuery's placeholders).
namespace zpv::tavio::sql {

// Floor areas and their tables: $1 the firm and $2 the object, then what follows.
extern const QString areaList;         // -> sifra, naziv, slika
extern const QString tableList;        // $3 area
extern const QString areaInsert;       // $3 name -> sifra
extern const QString areaRename;       // $3 area, $4 name
extern const QString areaTablesDelete; // $3 area
extern const QString areaDelete;       // $3 area
extern const QString tableInsert;      // $3 area, $4 position, $5 size (arrays "{x,y}") -> sifra
extern const QString tableRename;      // $3 area, $4 table, $5 name
extern const QString tableDelete;      // $3 area, $4 table
extern const QString tableStore;       // $3 area, $4 table, $5 position, $6 size
extern const QString tablePlace;       // $3 area, $4 table -> pozx, pozy, velx, vely

// The touch panel.
extern const QStringList articleSearch; // Buffer
extern const QString hdrLoad;
extern const QString grpLoad; // $1 group
extern const QString artLoad; // $1 group, $2 category

// One level's statements: whether the position is stored, its update and insert (its key, then
// the value), and its release (its key).
struct LevelStatements
{
    QString exists, update, insert, remove;
};
extern const LevelStatements groupLevel;    // key: code; value: name
extern const LevelStatements categoryLevel; // key: group, code; value: name
extern const LevelStatements articleLevel;  // key: group, category, code; value: the article

} // namespace zpv::tavio::sql
