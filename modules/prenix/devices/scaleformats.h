#pragma once

#include "modules/prenix/prenix_export.h"

#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zpv::prenix {

// An item of a label scale's PLU list: the PLU code ("00" and characters 4 to 7 of the
// barcode), the name, the barcode and the price at the object.
struct ScaleItem
{
    QString sifra, naziv, barkod;
    double cena = 0;
};

enum class ScaleMake { Dibal, Bizerba, Vedia };

// The make's file of the list, in code page 852, every record ended by CR LF: Dibal records of
// 302 characters, Bizerba records of 283, Vedia a TAB-separated table with its header line.
// Fixed-width fields an item leaves short (no barcode, a short one) are filled with blanks, so
// every record keeps its width. A price the make's field cannot hold (negative, or more digits
// of hundredths than the field has) refuses the file, the item named.
PRENIX_EXPORT Result<QByteArray> scaleFile(ScaleMake make, const QList<ScaleItem> &items);

} // namespace zpv::prenix

namespace zpv::prenix {

// The Bizerba scales' folder: the value "Bizerba" under the application key "Vaga", else
// "Vaga/Bizerba" in the user's data folder. Its loader (value "Punjenje", else
// "PUNJENJE_BC2_1.BAT") brings "plst.txt" onto the scale.
PRENIX_EXPORT QString bizerbaFolder();

// Writes the Bizerba file "plst.txt" whole into the folder, then starts the folder's loader
// without waiting for it.
PRENIX_EXPORT Result<void> loadBizerba(const QByteArray &file);

} // namespace zpv::prenix
