#include "modules/artikli/editkit.h"

#include <QListWidget>

namespace zpv::artikli {

bool barcodeAccepted(const QString &code)
{
    const QString c = code.trimmed();
    if (c.size() != 8 && c.size() != 13)
        return true;
    int sum = 0;
    for (int i = 0; i < c.size(); ++i) {
        if (!c[i].isDigit() || c[i].unicode() > '9')
            return true;
        if (i == c.size() - 1)
            break;
        // Weights 1 and 3 alternate from the right, the check digit itself not counted.
        const qsizetype fromRight = c.size() - 1 - i;
        sum += (c[i].unicode() - '0') * (fromRight % 2 == 1 ? 3 : 1);
    }
    return (10 - sum % 10) % 10 == c.back().unicode() - '0';
}

QString barcodeRefusal(const QString &code)
{
    return QStringLiteral("Barkod ") + code.trimmed() + QStringLiteral(" nema ispravnu kontrolnu cifru.");
}

int markedRow(const QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            return i;
    return -1;
}

} // namespace zpv::artikli
