// The document window's import from other documents and the HTML, XML and CSV views.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/tdokdokument.h"

namespace zpv::dokument {

DokMethods exchangeMethods()
{
    return {};
}

} // namespace zpv::dokument
