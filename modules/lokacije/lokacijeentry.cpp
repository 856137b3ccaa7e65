// The locations codebook: its menu entry and window class.
#include "tlokacije.h"

#include "modules/sifarnik/codebookcontext.h"

#include "platform/functionregistry.h"

using namespace zpv;

namespace {

QWidget *makeLokacije(QWidget *owner)
{
    return new lokacije::TLokacije(owner);
}

} // namespace

// Every call opens another window.
ZPV_FUNCTION(LOKACIJE)
{
    sifarnik::openNew(&makeLokacije);
}

ZPV_FUNCTION(TLOKACIJE)
{
    result = sifarnik::windowClass(QStringLiteral("TLokacije"), &makeLokacije);
}
