// The document window's notes, linked documents, triggers and batches of a document.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/tdokdokument.h"

namespace zpv::dokument {

DokMethods noteMethods()
{
    return {};
}

} // namespace zpv::dokument
