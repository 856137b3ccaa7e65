#pragma once

#include "modules/prenix/prenix_export.h"
#include "modules/prenix/statements/izvodformati.h"

#include <QDate>

namespace zpv::prenix {

// What one import stores: the statement header of the firm's own account and its items.
struct StatementHeader
{
    QString kid, objekat, vd = QStringLiteral("300"), broj, sema;
    QDate datum;
    // objekat, kind and number run together
    QString dokid() const { return objekat + vd + broj; }
};

// The statement number as it is stored: the typed number as six digits; nothing when it has
// more than six.
PRENIX_EXPORT std::optional<QString> statementNumber(const QString &typed);

// Reads the file's bytes by the header's schema and stores header and items in one
// transaction on the shared connection: a refused item or header leaves nothing behind. The
// error's message is the dialog's sentence, its detail names the item or the server's words.
PRENIX_EXPORT Result<QString> importStatement(const StatementHeader &header, const QByteArray &bytes,
                                              const QString &godina);

// Stores a header with the items given, in one transaction (the import's last step).
PRENIX_EXPORT Result<QString> storeStatement(const StatementHeader &header, const QString &data,
                                             const StatementItems &items);

// Matches the items of a statement to the current accounts of partners, service customers,
// banks, public revenues and the firm's employees (the item's account text against theirs),
// then proposes each item's open invoice; one transaction.
PRENIX_EXPORT Result<void> matchStatement(const QString &kid, const QString &dokid);

} // namespace zpv::prenix
