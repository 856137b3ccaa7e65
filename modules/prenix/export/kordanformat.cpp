#include "modules/prenix/export/kordanformat.h"

#include "db/tresult.h"
#include "platform/moneyround.h"
#include "platform/script/script.h"
#include "platform/sqltext.h"

namespace zpv::prenix {

namespace {

const QString kEnd = QStringLiteral("\r\n");

// The written columns of a result: those whose lower-case name is not inside `left`.
QList<int> writtenColumns(const TResult &r, QStringView left)
{
    QList<int> out;
    for (int c = 0; c < r.cols(); ++c) {
        if (!left.contains(r.fieldNames().at(c).toLower()))
            out << c;
    }
    return out;
}

QString fields(const QStringList &values)
{
    QString out;
    for (const QString &v : values)
        out += v + u';';
    return out;
}

} // namespace

ColumnList colTranslate(const QString &spec)
{
    ColumnList out;
    const QString text = QString(spec).trimmed().remove(u'\r').remove(u'\n');
    if (text.isEmpty())
        return out;
    for (const QString &part : text.split(u';')) {
        const QStringList pieces = part.split(u':');
        out.names << pieces.at(0);
        Value value;
        if (pieces.size() > 1) {
            if (const Result<Value> v = script::evaluate(pieces.at(1)); v)
                value = *v;
        }
        out.values.push_back(value);
    }
    return out;
}

QString recordValue(const Value &value, const QString &column, const ColumnList &columns)
{
    QString out;
    if (value.isNumber()) {
        int decimals = -1;
        for (qsizetype i = 0; i < columns.names.size(); ++i) {
            if (columns.names.at(i).compare(column, Qt::CaseInsensitive) != 0)
                continue;
            const Value &picture = columns.values.at(size_t(i));
            if (picture.isText() && picture.text().contains(u'.'))
                decimals = int(picture.text().size() - picture.text().indexOf(u'.') - 1);
            break;
        }
        out = decimals >= 0 ? QString::number(roundMoney(value.number(), decimals), 'f', decimals)
                            : sql::plainText(value);
    } else if (value.isText()) {
        out = QString(value.text()).replace(u'"', u'\'');
    } else if (value.isDate()) {
        out = value.date().isValid() ? value.date().toString(QStringLiteral("yyyyMMdd")) : QString();
    } else if (value.isLogical()) {
        out = value.logical() ? QStringLiteral("True") : QStringLiteral("False");
    } else {
        out = value.toDisplayString();
    }
    return out.trimmed();
}

QString typeLetter(const Value &value)
{
    if (value.isNumber())
        return QStringLiteral("N");
    if (value.isCharacter())
        return QStringLiteral("C");
    if (value.isDate())
        return QStringLiteral("D");
    if (value.isLogical())
        return QStringLiteral("L");
    if (value.isNil())
        return QStringLiteral("U");
    return QStringLiteral("O");
}

QString headerRecords(const TResult &header, const QStringList &lead, const ColumnList &columns)
{
    const QList<int> cols = writtenColumns(header, u"stt|sel|oid");
    QStringList names{QStringLiteral("klijent"), QStringLiteral("objekat"), QStringLiteral("vd")};
    QStringList types{QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C")};
    QStringList values = lead;
    for (int c : cols) {
        const Value v = header.cell(0, c);
        names << header.fieldNames().at(c);
        types << typeLetter(v);
        values << recordValue(v, header.fieldNames().at(c), columns);
    }
    return u"HN;"_qs + fields(names) + kEnd + u"HT;"_qs + fields(types) + kEnd + u"HV;"_qs + fields(values) + kEnd;
}

QString lineRecords(const TResult &lines, const QStringList &lead, const ColumnList &columns)
{
    if (lines.rows() == 0)
        return {};
    const QList<int> cols = writtenColumns(lines, u"sel|oid");
    QStringList names{QStringLiteral("klijent"), QStringLiteral("objekat"), QStringLiteral("vd"), QStringLiteral("broj")};
    QStringList types{QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C")};
    for (int c : cols) {
        names << lines.fieldNames().at(c);
        types << typeLetter(lines.cell(0, c));
    }
    QString out = u"BN;"_qs + fields(names) + kEnd + u"BT;"_qs + fields(types) + kEnd;
    for (int r = 0; r < lines.rows(); ++r) {
        QStringList values = lead;
        for (int c : cols)
            values << recordValue(lines.cell(r, c), lines.fieldNames().at(c), columns);
        out += u"BV;"_qs + fields(values) + kEnd;
    }
    return out;
}

QString closeRecords(QString text)
{
    return text.replace(QStringLiteral(";\r\n"), QStringLiteral("\r\n"));
}

} // namespace zpv::prenix
