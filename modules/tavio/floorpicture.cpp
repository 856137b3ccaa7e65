#include "modules/tavio/floorpicture.h"

#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace zpv::tavio {

namespace {

const QString kRead = u"select encode(funkcije.tavio_slika($1, $2, $3::int), 'hex');"_qs;
const QString kWrite =
    u"select funkcije.tavio_slika_upisi($1, $2, $3::int, nullif(decode($4, 'hex'), ''::bytea));"_qs;

} // namespace

Result<QByteArray> pictureFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return makeError(u"Datoteka %1 se ne može pročitati."_qs.arg(name), file.errorString());
    if (file.size() > kMaxPictureBytes)
        return makeError(u"Slika %1 je veća od 4 MB."_qs.arg(name));
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size(); // from the header, before anything is decoded
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return makeError(u"Slika %1 je veća od %2 x %2 tačaka."_qs.arg(name).arg(kMaxPictureSide));
    if (reader.read().isNull())
        return makeError(u"Datoteka %1 nije slika koja se može pročitati."_qs.arg(name), reader.errorString());
    return bytes;
}

QImage decodedPicture(const QByteArray &bytes)
{
    QImage image;
    if (!bytes.isEmpty())
        image.loadFromData(bytes);
    return image;
}

Result<QByteArray> readPicture(const QString &firm, const QString &objekat, int area)
{
    const auto r = defaultConnection()->query(kRead, {firm, objekat, QString::number(area)});
    if (!r)
        return r.error();
    const ResultPtr &rs = r.value();
    if (!rs || rs->rows() < 1 || rs->isNull(0, 0))
        return QByteArray();
    return QByteArray::fromHex(rs->cell(0, 0).text().toLatin1());
}

Result<bool> writePicture(const QString &firm, const QString &objekat, int area, const QByteArray &bytes)
{
    const auto r = defaultConnection()->query(
        kWrite, {firm, objekat, QString::number(area), QString::fromLatin1(bytes.toHex())});
    if (!r)
        return r.error();
    const ResultPtr &rs = r.value();
    return rs && rs->rows() == 1 && rs->cell(0, 0).logical();
}

} // namespace zpv::tavio
