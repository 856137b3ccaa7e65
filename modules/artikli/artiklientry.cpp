// The entry points of ARTIKLI.
#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/membername.h"
#include "modules/artikli/itemactions.h"
#include "modules/artikli/tartedit.h"
#include "modules/artikli/tarteditnew.h"
#include "modules/artikli/tartfilter.h"
#include "modules/artikli/tartizbor.h"
#include "modules/artikli/codebooks.h"
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/codebookcontext.h"
#include "platform/functionregistry.h"

using namespace zpv;

// ARTIKLI(): the catalogue list, modal; choosing a catalogue leaves its item browser open.
ZPV_FUNCTION(ARTIKLI)
{
    QWidget *owner = sifarnik::mainWindow();
    artikli::TArtIzbor list(owner ? owner : sifarnik::desktop());
    list.create();
    centerOn(&list, sifarnik::desktop());
    list.showModal();
}

// ARTIKLIEDIT(oParent, oOwner, cMode, cMaska, cSifra): the item's code, NIL when cancelled.
ZPV_FUNCTION(ARTIKLIEDIT)
{
    result = artikli::artikliEdit(widgetOf(args[0]), widgetOf(args[1]), args[2].toDisplayString(),
                                  args[3].toDisplayString(), args[4].isNil() ? QString() : args[4].toDisplayString());
}

// ARTIKLICFG(oParent, oOwner, cMode, cMaska, cSifra): the options dialog of one item; true when
// it marked the item as updated.
ZPV_FUNCTION(ARTIKLICFG)
{
    result = Value(artikli::artikliCfgRun(widgetOf(args[0]), widgetOf(args[1]), args[2].toDisplayString(),
                                          args[3].toDisplayString(), args[4].toDisplayString()));
}

namespace {

// A codebook window's class: New(parent, owner, ...) makes the window over its owner.
Value codebookClass(const char *name, artikli::Codebook kind)
{
    return gui::windowClass(name,
                            [kind](QWidget *owner) { return artikli::makeCodebook(kind, owner); });
}

} // namespace

ZPV_FUNCTION(TARTIZBOR) { result = gui::windowClass<artikli::TArtIzbor>("TArtIzbor"); }
ZPV_FUNCTION(TARTFILTER) { result = gui::windowClass<artikli::TArtFilter>("TArtFilter"); }
ZPV_FUNCTION(TARTEDIT) { result = gui::windowClass<artikli::TArtEdit>("TArtEdit"); }
ZPV_FUNCTION(TARTEDITNEW) { result = gui::windowClass<artikli::TArtEditNew>("TArtEditNew"); }
ZPV_FUNCTION(TARTIKLIORG) { result = codebookClass("TArtikliOrg", artikli::Codebook::Org); }
ZPV_FUNCTION(TARTIKLIGRP) { result = codebookClass("TArtikliGrp", artikli::Codebook::Grp); }
ZPV_FUNCTION(TARTIKLITIP) { result = codebookClass("TArtikliTip", artikli::Codebook::Tip); }
