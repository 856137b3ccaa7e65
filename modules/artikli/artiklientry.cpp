// The entry points of ARTIKLI.
#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "modules/artikli/itemactions.h"
#include "modules/artikli/tartedit.h"
#include "modules/artikli/tarteditnew.h"
#include "modules/artikli/tartfilter.h"
#include "modules/artikli/tartizbor.h"
#include "modules/artikli/tsifarnik.h"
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

// The class of one item window for stored scripts: New(parent, owner, ...) makes the window
// over its owner; the window answers its members and operations by name.
template<typename Make>
Value windowClass(const char *name, Make make)
{
    return gui::classValue(QString::fromLatin1(name), [make](QWidget *, std::span<const Value> a) {
        return gui::newWidgetValue(make(a.size() > 1 ? widgetOf(a[1]) : nullptr));
    });
}

} // namespace

ZPV_FUNCTION(TARTIZBOR) { result = windowClass("TArtIzbor", [](QWidget *o) { return new artikli::TArtIzbor(o); }); }
ZPV_FUNCTION(TARTFILTER) { result = windowClass("TArtFilter", [](QWidget *o) { return new artikli::TArtFilter(o); }); }
ZPV_FUNCTION(TARTEDIT) { result = windowClass("TArtEdit", [](QWidget *o) { return new artikli::TArtEdit(o); }); }
ZPV_FUNCTION(TARTEDITNEW) { result = windowClass("TArtEditNew", [](QWidget *o) { return new artikli::TArtEditNew(o); }); }
ZPV_FUNCTION(TARTIKLIORG)
{
    result = windowClass("TArtikliOrg", [](QWidget *o) { return new artikli::TSifarnik(artikli::Codebook::Org, o); });
}
ZPV_FUNCTION(TARTIKLIGRP)
{
    result = windowClass("TArtikliGrp", [](QWidget *o) { return new artikli::TSifarnik(artikli::Codebook::Grp, o); });
}
ZPV_FUNCTION(TARTIKLITIP)
{
    result = windowClass("TArtikliTip", [](QWidget *o) { return new artikli::TSifarnik(artikli::Codebook::Tip, o); });
}
