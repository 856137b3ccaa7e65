#include "modules/artikli/editkit.h"

#include "db/shownquery.h"
#include "db/transaction.h"

#include <QListWidget>

namespace zpv::artikli {

bool writeTogether(const QStringList &statements, QString *sqlState, bool firstChangesRow)
{
    Transaction tx;
    Error failure = tx.error();
    if (tx.isOpen()) {
        for (const QString &statement : statements) {
            auto r = firstChangesRow && &statement == &statements.first() ? expectRows(tx.exec(statement))
                                                                          : tx.exec(statement);
            if (!r) {
                failure = r.error();
                break;
            }
        }
        if (failure.message.isEmpty()) {
            auto c = tx.commit();
            if (c)
                return true;
            failure = c.error();
        }
    }
    tx.rollback(); // the busy lock is never held while a box is shown
    if (sqlState)
        *sqlState = failure.sqlState;
    showFailure(failure);
    return false;
}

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
