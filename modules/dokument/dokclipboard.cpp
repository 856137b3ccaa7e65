// The document window's row lists through the clipboard.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/tdokdokument.h"

namespace zpv::dokument {

DokMethods clipboardMethods()
{
    return {};
}

} // namespace zpv::dokument
