// Every class BLAGAJNA hands to stored scripts, made by name as the place chooser, the debt
// search, the receipt dialog and the collectors report open them, answers its members (its
// controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TBlagKomIzbor", "TBlagKomIzbor():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Tree BtnOdaberi BtnKraj", "Init();OnFormLoad();Odaberi()"},
    {"TBlagKomTrazi",
     "o := TBlagKomTrazi():New(SysApp:DeskTop, SysApp:App, , , , .F.), o:InpParam:Sifra := \"002\", "
     "o:InpParam:Naziv := \"Blagajna\", o:Create()",
     "InpParam Grp Trazi= LblTrazi EdtTrazi IcoTrazi BtnOdaberi Qry Ds Brw Inf",
     "Init();OnFormLoad();Trazi();Odaberi()"},
    {"TBlagKomNaplata",
     "o := TBlagKomNaplata():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Komitent := \"2 Kancelarija\", "
     "o:InpParam:Dug := \"Ukupan dug u iznosu 100.00\", o:InpParam:Iznos := 100, o:Create()",
     "InpParam OutParam InfKomitent InfDug StatLine1 LblIznos EdtIznos LblUplata InfUplata LblPovracaj InfPovracaj "
     "LblGot EdtGot LblCek EdtCek LblKar EdtKar StatLine2 ChkStampa BtnOk BtnCancel LblIznos:Cargo "
     "InfPovracaj:Cargo",
     "Init();OnFormLoad();KeyBoard(65649);Provera();Naplata()"},
    {"TInkasanti", "TInkasanti():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Html GrpFlt LblPeriod EdtDatumOd EdtDatumDo IcoTrazi GrpPregled LblNacin LstNacin BtnZbirno BtnPojed IcoDel "
     "QryHdr DsHdr BrwHdr InfHdr QryBdy DsBdy BrwBdy InfBdy",
     "Init();OnFormLoad();Trazi();Odaberi();Mapa1();Mapa2();Brisi()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("BLAGAJNA", nullptr, kClasses)
