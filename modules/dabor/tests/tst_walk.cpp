// Every class DABOR hands to stored scripts, made by name as the public-revenue window opens,
// answers its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TDabor", "TDabor():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "LblPretraga EdtPretraga IcoSearch IcoAdd IcoUpd IcoDel IcoConfig StatLine Qry Ds Brw MnuAct",
     "Init();OnFormLoad();EdtPretraga:SetData(\"a\");Search();KeyBrw(0);SetAkcija(\"XX\");Upd();Add();Del()"},
    {"TDaborTr", "o := TDaborTr():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Sifra := \"1\", o:InpParam:Naziv := \"x\", o:Create()",
     "InpParam IcoAdd IcoUpd IcoDel StatLine Ds Qry Brw",
     "Init();OnFormLoad();Upd();Add();Del()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("DABOR", nullptr, kClasses)
