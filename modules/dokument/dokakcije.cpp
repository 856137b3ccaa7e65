// The document window's database-defined actions and function-key forms.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/tdokdokument.h"

namespace zpv::dokument {

DokMethods actionMethods()
{
    return {};
}

} // namespace zpv::dokument
