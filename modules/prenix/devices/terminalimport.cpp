#include "modules/prenix/devices/terminalimport.h"

#include "db/transaction.h"
#include "gui/arkon/codepage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace zpv::prenix {

namespace {

const QString kHeaderInsert = QStringLiteral(
    "insert into inp_scanpal (kid,objekat,vd,broj,dokid,datum,info) values ($1,$2,$3,$4,$5,$6::timestamp,$7);");

// The lines travel as one bound JSON value: nothing of the file becomes SQL text. The database
// numbers them in the order inserted.
const QString kLinesInsert = QStringLiteral(
    "insert into inp_scanpal_stav (kid,dokid,forma,id,vrednost) "
    "select $1, $2, x.v->>'forma', x.v->>'id', (x.v->>'vrednost')::numeric "
    "from json_array_elements($3::json) with ordinality as x(v, n) "
    "order by x.n;");

const QString kLinesFailed = QStringLiteral("Neuspesno parsiranje stavki dokumenta.");

Error linesError(const QString &detail, const QString &sqlState = {})
{
    return Error{kLinesFailed, detail, sqlState};
}

QString serverText(const Error &e)
{
    return e.detail.isEmpty() ? e.message : e.detail;
}

} // namespace

bool isTerminalNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}

Result<QList<TerminalLine>> readTerminalFile(const QByteArray &bytes, TerminalLayout layout)
{
    const QString text = fromCodePage(bytes, 852);
    const QChar separator = layout == TerminalLayout::SP1 ? u'|' : u';';
    const int fields = layout == TerminalLayout::SP1 ? 2 : 3;
    QList<TerminalLine> lines;
    const QStringList raw = text.split(u'\n');
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString line = raw[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList f = line.split(separator);
        if (f.size() < fields)
            return linesError(QStringLiteral("Red %1: red \"%2\" nema %3 polja.").arg(i + 1).arg(line).arg(fields));
        TerminalLine l;
        l.forma = layout == TerminalLayout::SP1 ? QStringLiteral("F3") : f[0];
        l.id = f[fields - 2];
        l.vrednost = f[fields - 1];
        if (!isTerminalNumber(l.vrednost))
            return linesError(QStringLiteral("Red %1: vrednost \"%2\" nije broj.").arg(i + 1).arg(l.vrednost));
        lines << l;
    }
    return lines;
}

Result<QString> storeTerminalDocument(const TerminalHeader &header, const QList<TerminalLine> &lines)
{
    // The database keeps the Windows code page: a character outside it is named with its line
    // instead of the server's byte sequence.
    QJsonArray rows;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TerminalLine &l = lines[i];
        for (const QString *t : {&l.forma, &l.id}) {
            const QString missing = missingInCodePage(*t, 1250);
            if (!missing.isEmpty())
                return linesError(QStringLiteral("Stavka %1: znak \"%2\" se ne može sačuvati u bazi.")
                                      .arg(i + 1)
                                      .arg(missing.left(1)));
        }
        rows.append(QJsonObject{{u"forma"_qs, l.forma}, {u"id"_qs, l.id}, {u"vrednost"_qs, l.vrednost}});
    }
    const QString missing = missingInCodePage(header.info, 1250);
    if (!missing.isEmpty())
        return Error{QStringLiteral("Neuspeo uvoz izvoda."),
                     QStringLiteral("Opis sadrži znak \"%1\" koji se ne može sačuvati u bazi.").arg(missing.left(1)),
                     {}};
    const QString dokid = header.dokid();
    bool refused = false; // a statement's error, already in the import's words
    const Result<void> done = writeTogether([&](Transaction &tx) -> Result<void> {
        refused = true;
        if (auto r = tx.exec(kHeaderInsert,
                             {header.kid, header.model, header.device, header.broj, dokid,
                              header.datum.toString(u"yyyy-MM-dd HH:mm:ss"_qs), header.info});
            !r)
            return Error{QStringLiteral("Neuspeo uvoz izvoda."), serverText(r.error()),
                         r.error().sqlState};
        if (auto r =
                tx.exec(kLinesInsert,
                        {header.kid, dokid,
                         QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
            !r)
            return linesError(serverText(r.error()), r.error().sqlState);
        refused = false;
        return {};
    });
    if (!done && refused)
        return done.error();
    if (!done)
        return Error{QStringLiteral("Neuspeo uvoz izvoda."), serverText(done.error()),
                     done.error().sqlState};
    return dokid;
}

} // namespace zpv::prenix
