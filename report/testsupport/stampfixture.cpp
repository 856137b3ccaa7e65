#include "report/testsupport/stampfixture.h"

#include "db/tpostgre.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace reportcheck {

namespace {

QByteArray picture(bool stamp)
{
    QImage image(stamp ? 200 : 240, stamp ? 140 : 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        if (stamp) {
            p.setPen(QPen(QColor(40, 70, 180), 6));
            p.drawEllipse(10, 10, 180, 120);
            p.setFont(QFont(QStringLiteral("Liberation Sans"), 16, QFont::Bold));
            p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("PRVA FIRMA\nČačak"));
        } else {
            p.setPen(QPen(QColor(20, 20, 90), 4));
            QPainterPath path(QPointF(10, 70));
            path.cubicTo(40, 0, 70, 110, 110, 40);
            path.cubicTo(140, 0, 170, 90, 230, 30);
            p.drawPath(path);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

bool addStampAndSignature(const std::shared_ptr<zpv::TPostGre> &db)
{
    // The pictures are the owner's objects, as the program makes them.
    bool ok = db->exec(QStringLiteral("set role zpv_vlasnik;"), false).ok;
    ok = ok &&
         db->exec(QStringLiteral(
                      "create table if not exists root.arhiva (klijent char(3), godina char(4), "
                      "dokid text, "
                      "naziv text, lo_oid oid, sifra int, tip char(1), pripada int, poredak int, "
                      "ext char(3), "
                      "info text, oid bigint not null default nextval('public.oid_seq') unique);"),
                  false)
             .ok;
    const struct
    {
        const char *owner, *key, *name;
        bool stamp;
    } rows[] = {{"KLI", "001", "PECAT", true}, {"USR", "01", "POTPIS", false}};
    for (const auto &r : rows)
        ok = ok &&
             db->exec(
                   QStringLiteral(
                       "insert into root.arhiva (klijent, godina, dokid, naziv, lo_oid, sifra, "
                       "poredak, ext) "
                       "select '%1', '0000', '%2', '%3', lo_from_bytea(0, decode('%4', 'base64')), "
                       "coalesce(max(sifra), 0) + 1, 1, 'PNG' from root.arhiva "
                       "where klijent='%1' and godina='0000' and dokid='%2';")
                       .arg(QLatin1String(r.owner), QLatin1String(r.key), QLatin1String(r.name),
                            QString::fromLatin1(picture(r.stamp).toBase64())),
                   false)
                 .ok;
    return db->exec(QStringLiteral("reset role;"), false).ok && ok;
}

} // namespace reportcheck
