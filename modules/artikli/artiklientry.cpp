// The entry points of ARTIKLI.
#include "gui/arkon/windowplace.h"
#include "modules/artikli/formkit.h"
#include "modules/artikli/itemactions.h"
#include "modules/artikli/tartizbor.h"
#include "platform/functionregistry.h"

using namespace zpv;

// ARTIKLI(): the catalogue list, modal; choosing a catalogue leaves its item browser open.
ZPV_FUNCTION(ARTIKLI)
{
    QWidget *owner = artikli::mainWindow();
    artikli::TArtIzbor list(owner ? owner : artikli::desktopWidget());
    list.create();
    centerOn(&list, artikli::desktopWidget());
    list.showModal();
}

// ARTIKLIEDIT(oParent, oOwner, cMode, cMaska, cSifra): the item's code, NIL when cancelled.
ZPV_FUNCTION(ARTIKLIEDIT)
{
    result = artikli::artikliEdit(widgetOf(args[0]), widgetOf(args[1]), args[2].toDisplayString(),
                                  args[3].toDisplayString(), args[4].isNil() ? QString() : args[4].toDisplayString());
}
