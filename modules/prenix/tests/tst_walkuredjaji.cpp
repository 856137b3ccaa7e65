// Every class of the terminals and label scales PRENIX hands to stored scripts, made by name as
// its opener makes it, answers its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TInpScanPal", "TInpScanPal():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "QryMod DsMod BrwMod IcoModAdd IcoModUpd IcoModDel QryDev DsDev BrwDev IcoDevAdd IcoDevUpd IcoDevDel "
     "QryHdr DsHdr BrwHdr IcoDocAdd IcoDocUpd IcoDocDel LblFilter LstFilter QryBdy DsBdy BrwBdy IcoStvCopy",
     "Init();OnFormLoad();ModAdd();ModUpd();ModDel();ModSelect();DevAdd();DevUpd();DevDel();DevSelect();"
     "DocAdd();DocUpd();DocDel();DocSelect();DocCopy()"},
    {"TInpScanPalDL1",
     "o := TInpScanPalDL1():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Model := \"SP1\", "
     "o:InpParam:Device := \"001\", o:Create()",
     "InpParam OutParam Grp LblBroj EdtBroj LblDatum EdtDatum EdtVreme LblOpis EdtOpis LblDevice BtnDownLoad "
     "LblFile EdtFile BtnFile BtnOk BtnCancel",
     "Init();OnFormLoad();DownLoad();FileSelect();OkClick()"},
    {"TInpScanPalML2",
     "o := TInpScanPalML2():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Model := \"SP2\", "
     "o:InpParam:Device := \"001\", o:Create()",
     "InpParam OutParam Grp LblBroj EdtBroj LblDatum EdtDatum EdtVreme LblOpis EdtOpis LblDevice BtnDownLoad "
     "LblFile EdtFile BtnFile BtnOk BtnCancel",
     "Init();OnFormLoad();DownLoad();FileSelect();OkClick()"},
    {"TExpVaga", "TExpVaga():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "LstObj LblObj LstGrupa LblGrupa BtnKreiraj Ds Qry Brw LblVaga LstVaga BtnIzvezi",
     "Init();OnFormLoad();Kreiraj();Izvezi()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("PRENIX", nullptr, kClasses)
