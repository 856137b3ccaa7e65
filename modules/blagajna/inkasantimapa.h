#pragma once

#include "modules/blagajna/blagajna_export.h"

#include <QList>
#include <QString>

// The collectors' map page: a page template of 41 lines whose script loads a web map from two
// hosts (settings), filled with one marker per place where receipts were taken.
namespace zpv::blagajna {

// One receipt of the report's list, as the page shows it.
struct Uplata
{
    QString broj;
    QString vreme;
    QString sifra;
    QString naziv;
    double iznos = 0;
    double lati = 0;
    double lon = 0;
};

// What the page made of a list: its text and how many receipts had no coordinates (left off).
struct MapaStrana
{
    QString html;
    int bezKoordinata = 0;
    int lokacija = 0;
};

// A host the page may name: letters, digits, dots and dashes, with a port; anything else would
// reach the page's markup.
BLAGAJNA_EXPORT bool ispravanHost(const QString &host);
// The 41 lines of the page, each ended by CR LF, with the two hosts put in.
BLAGAJNA_EXPORT QString mapaSablon(const QString &hostSkripte, const QString &hostUcitavanja);

// A text of the data for the page's markup ("&", "<", ">", quotes as character references),
// and that for a single-quoted script string (backslash, apostrophe, line breaks and the two
// script line separators escaped).
BLAGAJNA_EXPORT QString htmlTekst(const QString &text);
BLAGAJNA_EXPORT QString jsTekst(const QString &text);
// Numbers as the page writes them: coordinates with "." and the digits they carry, amounts
// with the picture "9,999,999.99".
BLAGAJNA_EXPORT QString koordinata(double value);
BLAGAJNA_EXPORT QString iznosTekst(double value);

// All receipts of the list: one marker per distinct place (equal latitude and longitude),
// numbered in the order of each place's first receipt; the map centred on their bounding box.
BLAGAJNA_EXPORT MapaStrana mapaSvih(const QString &sablon, const QList<Uplata> &uplate,
                                    const QString &naslov);
// One receipt alone, the map centred on it.
BLAGAJNA_EXPORT MapaStrana mapaJedne(const QString &sablon, const Uplata &uplata,
                                     const QString &naslov);

} // namespace zpv::blagajna
