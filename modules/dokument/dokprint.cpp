// The document window's printing the current or the marked documents.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/tdokdokument.h"

namespace zpv::dokument {

DokMethods printMethods()
{
    return {};
}

} // namespace zpv::dokument
