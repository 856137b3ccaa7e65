#pragma once

#include "modules/dokument/tdoknalog.h"

namespace zpv::dokument {

// "Finansijski nalog": the document's rows of the general ledger (gknjiga), added, corrected
// and deleted one by one through the cursor, printed through the report dialog. A re-posting
// of the document writes them anew.
class DOKUMENT_EXPORT TDokFinNalog final : public TDokNalog
{
    Q_OBJECT

public:
    explicit TDokFinNalog(QWidget *owner);

    void add() override;
    void upd() override;
    void del() override;
    void report() override;

private:
    Value input(QStringView record, QStringView name) const;
    // The line dialog of add (insert) or of upd; true with the columns to write on "Ok".
    bool lineDialog(bool insert, ValueList &names, ValueList &values);
};

// The ledger order of the window's current document, modally.
void finNalog(TDokDokument &w);

} // namespace zpv::dokument
