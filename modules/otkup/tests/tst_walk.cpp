// Every class OTKUP hands to stored scripts, made by name, answers its members (its controls
// included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TOtkupIzbor", "TOtkupIzbor():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "aRet TreeObj TreeBlg BtnOdaberi BtnKraj", "Init();OnFormLoad();Odaberi()"},
    {"TOtkup", "TOtkup():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "InpParam TabUnos LblPartner EdtPartner InfPartner LblValuta EdtValuta LblDatum EdtDatum "
     "LblArtikal EdtArtikal "
     "InfArtikal LblCena EdtCena LblBruto EdtBruto ChkAmb1 EdtAmb1 InfAmb1 LstAmb1 ChkAmb2 EdtAmb2 "
     "InfAmb2 LstAmb2 "
     "ChkAmb3 EdtAmb3 InfAmb3 LstAmb3 InfNapomena LblTara InfTara LblNeto InfNeto LblVred InfVred "
     "ChkPdv LstPdv "
     "LblPorez InfPorez LblIznos InfIznos BtnKnjizi BtnPonisti TabPregled GrpFilter ChkOperater "
     "LstOperater "
     "LblPeriod EdtPeriodOd EdtPeriodDo BtnTrazi IcoPrint IcoStorno QryDok DsDok BrwDok QryStav "
     "DsStav BrwStav "
     "TabAmb LblAmbPartner EdtAmbPartner InfAmbPartner LblAmbDatum EdtAmbDatum ChkAmbAmb1 "
     "EdtAmbAmb1 LstAmbAmb1 "
     "ChkAmbAmb2 EdtAmbAmb2 LstAmbAmb2 ChkAmbAmb3 EdtAmbAmb3 LstAmbAmb3 InfAmbNapomena "
     "BtnAmbKnjizi BtnAmbPonisti "
     "TabBlag LblBlgPartner EdtBlgPartner InfBlgPartner LblBlgIznos EdtBlgIznos LblBlgSvrha "
     "EdtBlgSvrha "
     "BtnBlgKnjizi BtnBlgPonisti TabStanje LblStaPeriod EdtStaOd EdtStaDo LblStaPartner "
     "EdtStaPartner "
     "InfStaPartner IcoStaRefresh IcoStaPrint LblStaFin DsStaFin QryStaFin BrwStaFin LblStaZbir "
     "DsStaZbir "
     "QryStaZbir BrwStaZbir LblStaKar DsStaKar QryStaKar BrwStaKar",
     "Init();OnFormLoad();TabSelect(o:TabAmb);TabSelect(o:TabUnos);ParTrazi();ArtTrazi();Rekalk();"
     "Provera();"
     "Ponisti();Knjizenje();FltKey(32);FltPrint();FltStorno();FltTrazi();FltDetalji();AmbTrazi();"
     "AmbProvera();"
     "AmbPonisti();AmbKnjizenje();BlgTrazi();BlgProvera();BlgPonisti();BlgKnjizenje();StaTrazi();"
     "StaRefresh();"
     "StaPrint()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("OTKUP", nullptr, kClasses)
