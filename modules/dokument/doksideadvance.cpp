// The document window's advances and dependent costs of a document.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/tdokdokument.h"

namespace zpv::dokument {

DokMethods advanceMethods()
{
    return {};
}

} // namespace zpv::dokument
