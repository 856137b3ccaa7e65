#pragma once

#include <QString>
#include <QStringList>

// The promotions' statements. A list's is a template of lines (joined with CR LF) whose $NAME
// places take the query's members as literals and @NAME places the texts the windows build; a
// statement run once is one text whose values go as $1, $2, ... (their order beside it).
namespace zpv::akcije::sql {

// The promotions window: the firm's retail objects, one object's rules, the position change,
// the export of marked rules and the copy of one rule into another object.
extern const QStringList objekti;
extern const QStringList akcije;
extern const QString poredakGore;
extern const QString poredakDole;
extern const QString izvoz;
extern const QString kopija;

// The rule editor: the next position, one rule, the sample receipt's lines, the receipt-header
// values, the receipt-line template, the line selection, the discount and the new total.
extern const QString sledeciPoredak;
extern const QString pravilo;
extern const QStringList testStavke;
extern const QStringList dokVrednosti;
extern const QStringList racunStavke;
extern const QStringList izborStavki;
extern const QString popust;
extern const QString noviIznos;
// The sample receipt of this session, its emptying, the next line number and an item's price.
extern const QString testRacun;
extern const QString praznjenje;
extern const QString sledecaStavka;
extern const QString artikal;
extern const QString novaStavka;

// A rule's text run read-only as the rules' reading role, and the year its receipts are in.
extern const QString upitPravila;
extern const QString godinaRacuna;

} // namespace zpv::akcije::sql
