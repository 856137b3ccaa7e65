// The locations codebook: its menu entry and window class.
#include "gui/membername.h"
#include "tlokacije.h"

#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"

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
    gui::openWindow(&makeLokacije);
}

ZPV_FUNCTION(TLOKACIJE)
{
    result = gui::windowClass("TLokacije", &makeLokacije, {.ownership = Ownership::Borrowed});
}
