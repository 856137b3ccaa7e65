#include "gui2/fieldtext.h"

#include "platform/moneyround.h"
#include "platform/picture.h"

#include <cmath>

namespace zpv::modina2 {

QString fitTextLength(const QString &text, int length)
{
    const QString t = text.trimmed();
    if (length <= 0)
        return {};
    return t.size() >= length ? t.left(length) : t.leftJustified(length, QLatin1Char(' '));
}

QChar filterTextChar(QChar typed, const QString &picture)
{
    const bool fn = picture.contains(QLatin1Char('@'));
    if (!fn || typed.unicode() < 31)
        return typed;
    const bool digit = typed >= QLatin1Char('0') && typed <= QLatin1Char('9');
    if (picture.contains(QLatin1Char('N')) && !digit)
        return {};
    if (picture.contains(QLatin1Char('A')) && digit)
        return {};
    if (picture.contains(QLatin1Char('!')))
        return typed.toUpper();
    return typed;
}

NumberPicture parseNumberPicture(const QString &picture)
{
    NumberPicture p{0, 0};
    const int point = picture.indexOf(QLatin1Char('.'));
    if (point < 0) {
        p.integers = int(picture.size());
        return p;
    }
    auto digits = [](QStringView s) {
        int n = 0;
        for (QChar c : s)
            n += c.isDigit() ? 1 : 0;
        return n;
    };
    p.integers = digits(QStringView(picture).left(point));
    p.decimals = digits(QStringView(picture).mid(point + 1));
    return p;
}

double parseNumberText(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    QString number;
    if (i < n && text[i] == QLatin1Char('-'))
        number += text[i++];
    bool anyDigit = false;
    while (i < n && text[i].isDigit()) {
        number += text[i++];
        anyDigit = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        number += text[i++];
        while (i < n && text[i].isDigit()) {
            number += text[i++];
            anyDigit = true;
        }
    }
    return anyDigit ? number.toDouble() : 0.0;
}

double roundHalfAway(double value, int decimals)
{
    return roundMoney(value, decimals);
}

QString numberEditForm(double value, int decimals)
{
    const double r = roundHalfAway(value, decimals);
    return QString::number(r == 0 ? 0.0 : r, 'f', decimals);
}

double readNumberText(const QString &text, int decimals)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return roundHalfAway(parseNumberText(t), decimals);
}

QString numberDisplayForm(double value, const QString &picture)
{
    const int decimals = parseNumberPicture(picture).decimals;
    const QString shown = transformValue(Value(value), picture);
    if (shown.size() == picture.size() && !shown.contains(QLatin1Char('*'))
        && readNumberText(shown, decimals) == roundHalfAway(value, decimals))
        return shown;
    return numberEditForm(value, decimals);
}

QChar filterNumberChar(QChar typed, const QString &text, int selStart, int selEnd, int caret)
{
    if (typed.unicode() <= 31 || typed.isDigit())
        return typed;
    if (typed == QLatin1Char('-')) {
        if (selEnd - selStart == text.size())
            return typed;
        if (selEnd > selStart)
            return {};
        if (caret == 0 && !text.contains(QLatin1Char('-')))
            return typed;
        if (text.contains(QLatin1Char('-')) || text.size() > 1)
            return {};
        return typed;
    }
    if (typed == QLatin1Char('.') || typed == QLatin1Char(',')) {
        if (text.contains(QLatin1Char('.')))
            return {};
        return QLatin1Char('.');
    }
    return {};
}

} // namespace zpv::modina2
