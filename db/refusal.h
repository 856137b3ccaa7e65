#pragma once

#include "db/postgresql_export.h"

#include <QHash>
#include <QString>

namespace zpv {

// The user's words for a statement the server refused, chosen by its SQLSTATE (and, where one
// state covers several causes, by the server's primary message): rights, an amount too large,
// a key of a table, a row another user holds. Empty for a state without words of ours; the
// server's own text then stands alone. The server's text is always shown beside it.
POSTGRESQL_EXPORT QString refusalSentence(const QString &sqlState, const QString &primary);

// What the server names in a refusal of a table's own rule.
struct ConstraintFields
{
    QString table;
    QString column;     // a required field's
    QString constraint; // a check's or a reference's
    QString detail;     // the server's detail: a reference's key and value ("Key (konto)=(51200)
                        // is not ..."), a number's places ("... less than 10^12.")
};

// A refused required field, check or reference, or a number wider than its column, said whole
// in the user's words, the field named by its caption (the form's own, while a form stores,
// else the program's word for the column): never the server's English. Empty for any other refusal,
// and for a check our own code raised (it names no constraint), whose text is already the user's.
POSTGRESQL_EXPORT QString constraintRefusal(const QString &sqlState, const QString &primary,
                                            const ConstraintFields &fields);

// The captions of a form's fields by the column each stores, while the form's statements run:
// a refusal names the field as the user sees it. Scopes nest; the innermost is asked first.
class POSTGRESQL_EXPORT RefusalCaptions
{
public:
    explicit RefusalCaptions(QHash<QString, QString> byColumn);
    ~RefusalCaptions();
    RefusalCaptions(const RefusalCaptions &) = delete;
    RefusalCaptions &operator=(const RefusalCaptions &) = delete;

    // The caption of a column in the scopes open on this thread, innermost first; empty when
    // none has it.
    static QString of(const QString &column);

private:
    QHash<QString, QString> m_byColumn;
    RefusalCaptions *m_outer;
};

} // namespace zpv
