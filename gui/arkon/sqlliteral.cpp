#include "gui/arkon/sqlliteral.h"

#include <QStringList>

namespace zpv {

QString quoteLiteral(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    for (QChar c : text) {
        if (c == u'\'')
            out += u'\'';
        out += c;
    }
    out += u'\'';
    return out;
}

QString sqlLiteral(const Value &value, bool trimmed)
{
    switch (value.kind()) {
    case Value::Kind::Nil:
    case Value::Kind::Object:
    case Value::Kind::Block:
        return QStringLiteral("NULL");
    case Value::Kind::Text:
        return quoteLiteral(trimmed ? value.text().trimmed() : value.text());
    case Value::Kind::Bytes:
        return QStringLiteral("'\\x") + QString::fromLatin1(value.byteData().toHex())
               + QStringLiteral("'::bytea");
    case Value::Kind::Number:
        return formatNumber(value.number());
    case Value::Kind::Logical:
        return value.logical() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Kind::Date:
        if (value.date().isNull())
            return QStringLiteral("NULL");
        return u'\'' + value.date().toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
    case Value::Kind::Array: {
        if (value.size() == 0)
            return QStringLiteral("'{}'");
        QStringList items;
        items.reserve(value.size());
        for (int i = 0; i < value.size(); ++i)
            items += sqlLiteral(value.at(i), trimmed);
        return QStringLiteral("array[") + items.join(u',') + u']';
    }
    }
    return QStringLiteral("NULL");
}

QString plainText(const Value &value, bool trimmed)
{
    QString text;
    switch (value.kind()) {
    case Value::Kind::Text: text = value.text(); break;
    case Value::Kind::Bytes: text = QString::fromUtf8(value.byteData()); break;
    case Value::Kind::Number: text = formatNumber(value.number()); break;
    case Value::Kind::Logical: text = value.logical() ? QStringLiteral("true") : QStringLiteral("false"); break;
    case Value::Kind::Date:
        if (!value.date().isNull())
            text = formatDate(value.date());
        break;
    default: break;
    }
    return trimmed ? text.trimmed() : text;
}

QString likePatternText(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == u'\'')
            out += u'\'';
        else if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace zpv
