#include "db/placeholders.h"

#include "platform/sqltext.h"

#include <functional>

namespace zpv {

namespace {

// Appends what a placeholder becomes at its spot.
using Replacement = std::function<void(int index, sql::Spot spot, QString &out)>;

// Replaces prefix+index placeholders in one pass of the template scanner. With a fixed width
// the index has exactly that many digits; without one the longest run of digits that names a
// value wins ("Var12" with twelve values is value 12, with one value it is Var1 followed by
// "2").
void fill(QString &text, QLatin1StringView prefix, int count, int width,
          const Replacement &replacement)
{
    if (count <= 0)
        return;
    const auto filler = [&](QStringView t, qsizetype i, sql::Spot spot, QString &out) -> qsizetype {
        if (!t.mid(i).startsWith(prefix))
            return 0;
        const qsizetype start = i + prefix.size();
        qsizetype end = start;
        while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128)
            ++end;
        int index = 0;
        qsizetype used = 0;
        if (width > 0) {
            if (end - start >= width) {
                index = t.mid(start, width).toInt();
                used = width;
            }
        } else {
            for (qsizetype n = end - start; n > 0; --n) {
                const int candidate = t.mid(start, n).toInt();
                if (candidate >= 1 && candidate <= count) {
                    index = candidate;
                    used = n;
                    break;
                }
            }
        }
        if (index < 1 || index > count)
            return 0;
        replacement(index - 1, spot, out);
        return start + used - i;
    };
    text = sql::scanTemplate(text, filler);
}

} // namespace

void toPgSet(QString &text, const ValueList &values)
{
    const int n = int(values.size());
    const int width = n <= 9 ? 1 : n <= 99 ? 2 : 3;
    fill(text, QLatin1StringView("Var"), n, width, [&](int i, sql::Spot spot, QString &out) {
        if (spot.place == sql::Place::Code)
            sql::appendLiteral(out, sql::literal(values[i], true, spot.pattern));
        else
            out += sql::insertText(sql::plainText(values[i], true), spot);
    });
}

void toPgVar(QString &text, const ValueList &values)
{
    fill(text, QLatin1StringView("Var"), int(values.size()), 0,
         [&](int i, sql::Spot spot, QString &out) {
             out += sql::insertText(sql::plainText(values[i], true), spot);
         });
}

void toPgTra(QString &text, const QStringList &fragments)
{
    fill(text, QLatin1StringView("Trans"), int(fragments.size()), 0,
         [&](int i, sql::Spot spot, QString &out) { out += sql::insertText(fragments.at(i), spot); });
}

} // namespace zpv
