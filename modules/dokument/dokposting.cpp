// The document window's re-posting, reversal and cloning of documents.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/tdokdokument.h"

namespace zpv::dokument {

DokMethods postingMethods()
{
    return {};
}

} // namespace zpv::dokument
