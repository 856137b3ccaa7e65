// Every class AKCIJE hands to stored scripts, made by name, answers its members (its controls
// included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TAkcije", "TAkcije():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "MnuAkc LblObj QryObj DsObj BrwObj LblAkc IcoAdd IcoUpd IcoDel IcoAkc IcoPrn QryAkc DsAkc "
     "BrwAkc",
     "Init();OnFormLoad();Add();Upd();Akc();Prn();BrwKey(1);BrwKey(4);BrwKey(9);BrwKey(32);Del()"},
    {"TAkcijeEdit",
     "o := TAkcijeEdit():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Tip := \"I\", "
     "o:InpParam:Objekat := \"002\", "
     "o:InpParam:Maska := \"000001\", o:Create()",
     "InpParam OutParam qDok qStv tMes tDan HlpUpit HlpUslov HlpIznos EdtStatus LblPoredak "
     "EdtPoredak LblNaslov "
     "EdtNaslov LblTip LstTip ChkKombinuj BtnVarDok BtnVarStv BtnVarAgg BtnVarKal LblUpit EdtUpit "
     "LblUslov EdtUslov "
     "LblIznos EdtIznos ChkPoruka EdtPoruka ChkTekst EdtTekst InfInfo Line InfTest GrpTest1 "
     "LblDatum EdtDatum "
     "LblVreme EdtVreme GrpTest2 EdtTrazi IcoTrazi Qry Ds Brw LblBruto InfBruto LblPopust "
     "InfPopust LblNeto InfNeto "
     "InfTest1 InfTestEkran InfTest2 InfTestFp BtnTest BtnOk BtnCancel",
     "Init();OnFormLoad();VarDok();VarStv();VarAgg();VarKal();Trazi();Test();OnOk()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("AKCIJE", nullptr, kClasses)
