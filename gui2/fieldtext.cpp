#include "gui2/fieldtext.h"

#include "gui/editpicture.h"
#include "platform/moneyround.h"

namespace zpv::modina2 {

QString fitTextLength(const QString &text, int length)
{
    const QString t = text.trimmed();
    if (length <= 0)
        return {};
    return t.size() >= length ? t.left(length) : t.leftJustified(length, QLatin1Char(' '));
}

double readNumberText(const QString &text, int decimals)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return roundMoney(gui::leadingNumber(t), decimals);
}

} // namespace zpv::modina2
