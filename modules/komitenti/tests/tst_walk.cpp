// Every class KOMITENTI hands to stored scripts, made by name as the register and its turnover
// window open them, answers its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TKomitenti", "TKomitenti():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Anchor LblNaziv EdtNaziv ChkMb LstMb ChkTip LstTip LblStatus ChkStatus ChkMesto LstMesto ChkUlica LstUlica "
     "IcoSearch StatLine1 Qry Ds Brw IcoAdd IcoUpd IcoDel IcoCfg IcoPrn KomMnu StatLine2 TabTrn InfTrn IcoTrnAdd "
     "IcoTrnUpd IcoTrnDel QryTrn DsTrn BrwTrn TabFkt InfFkt IcoFktAdd IcoFktUpd IcoFktDel QryFkt DsFkt BrwFkt InfMes "
     "IcoMesCfg QryMes DsMes BrwMes TabObj InfObj IcoObjAdd IcoObjUpd IcoObjDel IcoObjCfg QryObj DsObj BrwObj InfUsl "
     "IcoUslAdd IcoUslUpd IcoUslDel IcoUslCfg QryUsl DsUsl BrwUsl TabSta InfSta QrySta DsSta BrwSta InfKar QryKar "
     "DsKar BrwKar",
     "Init();OnFormLoad();Search();KomOdaberi();ObjOdaberi();FktOdaberi();StaOdaberi();KomStanje();"
     "TabClick(o:TabSta);KomKey(0);KomAkc(\"XX\");TekKey(0);FktKey(0);ObjKey(0);UslKey(0);KomUpd();KomPrn();"
     "TekUpd();FktUpd();MesCfg();ObjUpd();ObjCfg();UslUpd();KomAdd();TekAdd();FktAdd();ObjAdd();UslAdd();"
     "UslDel();ObjDel();FktDel();TekDel();KomDel()"},
    {"TKomStanje",
     "o := TKomStanje():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Sifra := \"3\", "
     "o:InpParam:Naziv := \"Pekara\", o:Create()",
     "InpParam Qry Ds Brw Grp LblPeriod EdtDatumOd EdtDatumDo LblPregled LstPregled BtnTrazi BtnOdaberi BtnStampa",
     "Init();OnFormLoad();Trazi();Kartica();Stampa()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("KOMITENTI", nullptr, kClasses)
