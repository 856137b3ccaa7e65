// The document window's ledger, VAT and payment orders of a document.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/tdokdokument.h"

namespace zpv::dokument {

DokMethods orderMethods()
{
    return {};
}

} // namespace zpv::dokument
