// The document window's look-ups from the header and the lines.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/tdokdokument.h"

namespace zpv::dokument {

DokMethods lookupMethods()
{
    return {};
}

} // namespace zpv::dokument
