// The document window's the window's menus and menu buttons.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/tdokdokument.h"

namespace zpv::dokument {

DokMethods menuMethods()
{
    return {};
}

} // namespace zpv::dokument
