#include "modules/zarade/zaraderules.h"

#include "platform/moneyround.h"
#include "platform/picture.h"
#include "platform/value.h"

#include <QRegularExpression>

namespace zpv::zarade {

std::optional<double> ruleBase(const QString &rule, double price, double average12, double average3)
{
    const QString r = rule.trimmed();
    if (r == u"$CENA")
        return price;
    if (r == u"$PROSEK")
        return average12;
    if (r == u"$PRSNTD")
        return average3;
    return std::nullopt;
}

int proposedMonth(const QString &highest)
{
    return highest.trimmed().toInt() + 1;
}

double dailyMeal(double monthly, double workingDays)
{
    return workingDays > 0 ? roundMoney(monthly / workingDays, 4) : 0;
}

double holidayShare(double amount, double days, double monthDays)
{
    return monthDays > 0 ? roundMoney(amount * (days / monthDays), 4) : 0;
}

bool isYear(const QString &text)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    return fourDigits.match(text).hasMatch();
}

QStringList searchWords(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u' ', u';');
    return t.split(u';', Qt::SkipEmptyParts);
}

bool captionMatches(const QString &caption, const QStringList &words)
{
    const QString upper = caption.toUpper();
    for (const QString &w : words) {
        if (!upper.contains(w.toUpper()))
            return false;
    }
    return !words.isEmpty();
}

QString amountText(double amount)
{
    return transformValue(Value(roundMoney(amount)), QStringLiteral("9,999,999.99")).trimmed();
}

} // namespace zpv::zarade
