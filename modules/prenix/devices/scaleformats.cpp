#include "modules/prenix/devices/scaleformats.h"

#include "gui/arkon/codepage.h"
#include "gui/arkon/filefuncs.h"
#include "platform/folders.h"
#include "platform/moneyround.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace zpv::prenix {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString fit(const QString &text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}

// Hundredths of the price, filled with zeros to the field's width.
Result<QString> hundredths(const ScaleItem &item, int width)
{
    const long long h = toMinorUnits(item.cena, 2);
    const QString digits = QString::number(h);
    if (h < 0 || digits.size() > width)
        return makeError(QStringLiteral("Cena %1 artikla %2 ne staje u polje vage od %3 cifara.")
                             .arg(QString::number(roundMoney(item.cena), 'f', 2), item.naziv.trimmed())
                             .arg(width));
    return digits.rightJustified(width, u'0');
}

// The PLU code as a whole number: the leading digits of the code, 0 when there are none.
QString pluNumber(const QString &sifra)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+"));
    const auto m = digits.match(sifra.trimmed());
    return m.hasMatch() ? QString::number(m.captured(0).left(18).toLongLong()) : QStringLiteral("0");
}

Result<QString> dibalRecord(const ScaleItem &item)
{
    const Result<QString> price = hundredths(item, 7);
    if (!price)
        return price.error();
    const QString plu = fit(item.sifra, 6);
    return QString(u"01"_qs + u"001"_qs + u"0001"_qs + plu + plu.right(4) + *price + u"000"_qs +
                   u"00000"_qs + u' ' + fit(item.naziv, 25) + QString(qsizetype(9) * 26, u' ') +
                   u"01"_qs + plu.right(3) + u"  "_qs + u'S' + kCrLf);
}

Result<QString> bizerbaRecord(const ScaleItem &item)
{
    const Result<QString> price = hundredths(item, 6);
    if (!price)
        return price.error();
    return QString(u"00"_qs + fit(item.barkod.mid(2, 5), 5) + u"00"_qs + u"00"_qs + *price + u"000"_qs + u'0' +
           fit(item.barkod.left(7), 7) + u"00000"_qs + fit(item.naziv, 250) + kCrLf);
}

QString vediaLine(const QStringList &columns)
{
    return columns.join(u'\t') + kCrLf;
}

QString vediaHeader()
{
    return vediaLine({u"PLU"_qs, u"Kod"_qs, u"Naziv"_qs, u"Cena"_qs, u"Barkod tip"_qs, u"Barkod"_qs,
                      u"Barkod L. Deo"_qs, u"Barkod D. Deo"_qs, u"Tip artikla"_qs, u"Fiksna tezina"_qs,
                      u"Mod stampe"_qs, u"Trajnost"_qs, u"Vrsta trajanja"_qs, u"Etiketa broj"_qs,
                      u"Varijanta"_qs, u"Napomena 1"_qs, u"Napomena 2"_qs, u"Napomena 3"_qs, u"Napomena 4"_qs,
                      u"Napomena 5"_qs});
}

QString vediaRecord(const ScaleItem &item)
{
    const QString plu = pluNumber(item.sifra);
    return vediaLine({plu, plu, item.naziv, QString::number(roundMoney(item.cena), 'f', 2), u"EAN 13"_qs,
                      item.barkod.trimmed(), u"From barcode field"_qs, u"Weight (pc.)"_qs, u"Weight"_qs, u"1"_qs,
                      u"PRN press"_qs, u"0"_qs, u"Day(s)"_qs, u"FORM1"_qs, {}, {}, {}, {}, {}, {}});
}

} // namespace

Result<QByteArray> scaleFile(ScaleMake make, const QList<ScaleItem> &items)
{
    QString text = make == ScaleMake::Vedia ? vediaHeader() : QString();
    for (const ScaleItem &item : items) {
        if (make == ScaleMake::Vedia) {
            text += vediaRecord(item);
            continue;
        }
        const Result<QString> record = make == ScaleMake::Dibal ? dibalRecord(item) : bizerbaRecord(item);
        if (!record)
            return record.error();
        text += *record;
    }
    return toCodePage(text, 852);
}

QString bizerbaFolder()
{
    const QString folder = settingsStore().read(applicationKey(u"Vaga"_qs), u"Bizerba"_qs).trimmed();
    return folder.isEmpty() ? QDir(userDataDir()).filePath(u"Vaga/Bizerba"_qs) : folder;
}

Result<void> loadBizerba(const QByteArray &file)
{
    const QString folder = bizerbaFolder();
    const QString target = QDir(folder).filePath(u"plst.txt"_qs);
    if (!fileSave(target, Value::bytes(file)))
        return makeError(QStringLiteral("Fajl %1 nije snimljen: vaga nije punjena.").arg(target));
    QString loader = settingsStore().read(applicationKey(u"Vaga"_qs), u"Punjenje"_qs).trimmed();
    if (loader.isEmpty())
        loader = QStringLiteral("PUNJENJE_BC2_1.BAT");
    // Only a loader in the scales' own folder is started, by its name there.
    const QFileInfo program(QDir(folder).filePath(QFileInfo(loader).fileName()));
    if (!program.isFile() || !program.isExecutable())
        return makeError(QStringLiteral("Program za punjenje vage %1 ne postoji.").arg(program.filePath()));
    if (!QProcess::startDetached(program.absoluteFilePath(), {}, folder))
        return makeError(QStringLiteral("Program za punjenje vage %1 nije pokrenut.").arg(program.filePath()));
    return {};
}

} // namespace zpv::prenix
