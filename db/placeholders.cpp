#include "db/placeholders.h"

#include <functional>

namespace zpv {

namespace {

// Replaces prefix+index placeholders in one pass. With a fixed width the index has exactly
// that many digits; without one the longest run of digits that names a value wins
// ("Var12" with twelve values is value 12, with one value it is Var1 followed by "2").
void fill(QString &text, QLatin1StringView prefix, int count, int width,
          const std::function<QString(int)> &replacement)
{
    if (count <= 0)
        return;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (!QStringView(text).mid(i).startsWith(prefix)) {
            out += text.at(i++);
            continue;
        }
        const qsizetype start = i + prefix.size();
        qsizetype end = start;
        while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
            ++end;
        int index = 0;
        qsizetype used = 0;
        if (width > 0) {
            if (end - start >= width) {
                index = QStringView(text).mid(start, width).toInt();
                used = width;
            }
        } else {
            for (qsizetype n = end - start; n > 0; --n) {
                const int candidate = QStringView(text).mid(start, n).toInt();
                if (candidate >= 1 && candidate <= count) {
                    index = candidate;
                    used = n;
                    break;
                }
            }
        }
        if (index < 1 || index > count) {
            out += text.at(i++);
            continue;
        }
        out += replacement(index - 1);
        i = start + used;
    }
    text = out;
}

QString setLiteral(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Text:
    case Value::Kind::Bytes: {
        QString s = v.text().trimmed();
        s.replace(u'\'', QLatin1String("''"));
        return u'\'' + s + u'\'';
    }
    case Value::Kind::Number:
        return formatNumber(v.number());
    case Value::Kind::Date:
        return v.date().isValid() ? u'\'' + v.date().toString(u"yyyy-MM-dd") + u'\''
                                  : QStringLiteral("null");
    case Value::Kind::Logical:
        return v.logical() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

} // namespace

void toPgSet(QString &text, const ValueList &values)
{
    const int n = int(values.size());
    const int width = n <= 9 ? 1 : n <= 99 ? 2 : 3;
    fill(text, QLatin1StringView("Var"), n, width, [&](int i) { return setLiteral(values[i]); });
}

void toPgVar(QString &text, const ValueList &values)
{
    fill(text, QLatin1StringView("Var"), int(values.size()), 0, [&](int i) {
        const Value &v = values[i];
        return (v.isCharacter() ? v.text() : v.toDisplayString()).trimmed();
    });
}

void toPgTra(QString &text, const QStringList &fragments)
{
    fill(text, QLatin1StringView("Trans"), int(fragments.size()), 0,
         [&](int i) { return fragments.at(i); });
}

} // namespace zpv
