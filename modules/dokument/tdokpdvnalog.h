#pragma once

#include "modules/dokument/tdoknalog.h"

namespace zpv::dokument {

// "Poreski nalog": the document's VAT postings (pdvnalog) with the rate valid at the invoice
// date; the three amounts of a posting are corrected by hand, and the counterpart order (the
// postings again in the other direction, with a zero base) is added or removed as a whole.
class DOKUMENT_EXPORT TDokPdvNalog final : public TDokNalog
{
    Q_OBJECT

public:
    explicit TDokPdvNalog(QWidget *owner);

    void add() override;
    void upd() override;
    void del() override;
    void report() override;

    // "I" for a document of direction "U", else "U".
    QString counterpart() const;

private:
    int counterpartRows() const;
    bool run(const QString &sql);
};

// The VAT order of the window's current document, modally.
void pdvNalog(TDokDokument &w);

} // namespace zpv::dokument
