// The bank-statement window and its import dialog, made by name as their openers make them,
// answer their members (their controls included) and methods.
#include "gui/tests/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TInpIzvod", "TInpIzvod():New(SysApp:DeskTop, f):Create()",
     "QryTek DsTek BrwTek QryHdr DsHdr BrwHdr IcoAdd IcoDel QryBdy DsBdy BrwBdy IcoRefresh IcoKnjizi LblTekuci "
     "InfRnBanka InfRnRacun InfRnKb BtnPartner BtnKomitent BtnRadnik BtnJavniPrihod BtnBanka",
     "OnFormLoad();Refresh()"},
    {"TInpIzvodLoad", "TInpIzvodLoad():New(SysApp:DeskTop, f):Create()",
     "InpParam OutParam Grp LblBroj EdtBroj LblDatum EdtDatum LblSema LstSema LblFajl EdtFajl BtnFajl BtnOk "
     "BtnCancel",
     "OnFormLoad()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("PRENIX", nullptr, kClasses)
