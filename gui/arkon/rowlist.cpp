#include "gui/arkon/rowlist.h"

#include "platform/sqltext.h"

#include <QSet>

namespace zpv {

namespace {

QString fieldText(const Value &v)
{
    if (v.isDate())
        return v.date().isNull() ? QString() : v.date().toString(QStringLiteral("yyyy-MM-dd"));
    return sql::plainText(v);
}

QString quotedField(const QString &field)
{
    const bool quote = field.startsWith(u'"') || field.contains(u'\t') || field.contains(u'\r')
                       || field.contains(u'\n');
    if (!quote)
        return field;
    return u'"' + QString(field).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// One record from `pos` with the separator `sep`; pos ends after its line break. False for a
// quote left open.
bool parseRecord(QStringView text, qsizetype &pos, QChar sep, QStringList &fields)
{
    fields.clear();
    QString field;
    bool atStart = true;
    qsizetype i = pos;
    while (i < text.size()) {
        const QChar c = text[i];
        if (atStart && c == u'"') {
            ++i;
            for (;;) {
                if (i >= text.size())
                    return false;
                if (text[i] == u'"') {
                    if (i + 1 < text.size() && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            atStart = false;
            continue;
        }
        if (c == sep) {
            fields += field;
            field.clear();
            atStart = true;
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
            break;
        }
        field += c;
        atStart = false;
        ++i;
    }
    fields += field;
    pos = i;
    return true;
}

// A record split at TAB when it has one, else at ";" when several fields may come.
bool readRecord(QStringView text, qsizetype &pos, bool semicolon, QStringList &fields)
{
    qsizetype at = pos;
    const bool tabOk = parseRecord(text, at, u'\t', fields);
    if (tabOk && (fields.size() > 1 || !semicolon)) {
        pos = at;
        return true;
    }
    // A line with a TAB is a TAB line: its open quote is an error, not a ";" list.
    qsizetype end = pos;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    if (semicolon && !text.mid(pos, end - pos).contains(u'\t')) {
        qsizetype at2 = pos;
        if (parseRecord(text, at2, u';', fields)) {
            pos = at2;
            return true;
        }
    }
    return false;
}

} // namespace

QString exportLine(const QStringList &fields)
{
    // A line of one empty field is written quoted: an empty line is no row to a reader.
    if (fields.size() == 1 && fields[0].isEmpty())
        return QStringLiteral("\"\"\r\n");
    QStringList out;
    out.reserve(fields.size());
    for (const QString &f : fields)
        out += quotedField(f);
    return out.join(u'\t') + QStringLiteral("\r\n");
}

QString exportLine(const Value &values)
{
    QStringList fields;
    for (int i = 0; i < values.size(); ++i)
        fields += fieldText(values.at(i));
    return exportLine(fields);
}

QString rowListHeaderLine(const RowListHeader &h)
{
    return exportLine(QStringList{QStringLiteral("DATA"), h.klijent, h.objekat, h.maska, h.vd,
                                  h.vid, h.broj});
}

QString rowListText(const RowList &list)
{
    QString text = rowListHeaderLine(list.header) + exportLine(list.columns);
    for (const QStringList &row : list.rows)
        text += exportLine(row);
    return text;
}

RowListRead readRowList(QStringView text)
{
    RowListRead out;
    qsizetype pos = 0;
    QStringList header;
    if (!readRecord(text, pos, true, header) || header.isEmpty() || header[0].trimmed() != u"DATA")
        return out;
    out.kind = RowListRead::Malformed;
    if (header.size() < 7) {
        out.error = QStringLiteral("zaglavlje ima %1 polja umesto 7.").arg(header.size());
        return out;
    }
    RowListHeader &h = out.list.header;
    h.klijent = header[1];
    h.objekat = header[2];
    h.maska = header[3];
    h.vd = header[4];
    h.vid = header[5];
    h.broj = header[6];

    QStringList names;
    if (pos >= text.size() || !readRecord(text, pos, true, names)) {
        out.error = QStringLiteral("nedostaje red sa nazivima kolona.");
        return out;
    }
    QSet<QString> seen;
    for (const QString &n : names) {
        const QString name = n.trimmed().toLower();
        if (name.isEmpty() || seen.contains(name)) {
            out.error = name.isEmpty() ? QStringLiteral("naziv kolone je prazan.")
                                       : QStringLiteral("kolona \"%1\" se ponavlja.").arg(name);
            return out;
        }
        seen.insert(name);
        out.list.columns += name;
    }
    const int width = int(out.list.columns.size());
    int line = 2;
    while (pos < text.size()) {
        ++line;
        QStringList fields;
        const bool blankLine = text[pos] == u'\r' || text[pos] == u'\n';
        if (!readRecord(text, pos, width > 1, fields)) {
            out.error = QStringLiteral("red %1 ima nezatvoren navodnik.").arg(line);
            return out;
        }
        if (blankLine)
            continue;
        if (fields.size() > width) {
            out.error = QStringLiteral("red %1 ima %2 polja, a kolona je %3.")
                            .arg(line).arg(fields.size()).arg(width);
            return out;
        }
        while (fields.size() < width)
            fields += QString();
        out.list.rows += fields;
    }
    out.kind = RowListRead::Ok;
    return out;
}

QString rowListQuery(const RowList &list)
{
    QStringList columns;
    for (const QString &c : list.columns)
        columns += sql::identifier(c);
    const QString alias = QStringLiteral(" as t(") + columns.join(u',') + u')';
    QStringList rows;
    for (const QStringList &fields : list.rows) {
        QStringList literals;
        for (int c = 0; c < columns.size(); ++c)
            literals += sql::textLiteral(fields.value(c)) + QStringLiteral("::text");
        rows += u'(' + literals.join(u',') + u')';
    }
    if (rows.isEmpty()) {
        QStringList nulls;
        for (int c = 0; c < columns.size(); ++c)
            nulls += QStringLiteral("NULL::text");
        return QStringLiteral("select * from (values (") + nulls.join(u',') + QStringLiteral("))")
               + alias + QStringLiteral(" where false");
    }
    return QStringLiteral("select * from (values ") + rows.join(u',') + u')' + alias;
}

} // namespace zpv
