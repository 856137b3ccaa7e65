// Every class BANKE hands to stored scripts, made by name as the banks window opens, answers its
// members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TBanke", "TBanke():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "LblPretraga EdtPretraga IcoSearch IcoAdd IcoUpd IcoDel IcoConfig StatLine Qry Ds Brw MnuAct",
     "Init();OnFormLoad();EdtPretraga:SetData(\"a\");Search();KeyBrw(0);SetAkcija(\"XX\");Upd();Add();Del()"},
    {"TBankeTr", "o := TBankeTr():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Sifra := \"999\", o:InpParam:Naziv := \"x\", o:Create()",
     "InpParam IcoAdd IcoUpd IcoDel StatLine Ds Qry Brw",
     "Init();OnFormLoad();Upd();Add();Del()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("BANKE", nullptr, kClasses)
