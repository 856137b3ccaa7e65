// Every class KLIJENTI hands to stored scripts, made by name as the client register and the
// firm choice open it, answers its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TKlijenti", "TKlijenti():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Anchor Qry Ds Brw LblKlijenti EdtPretraga IcoTrazi IcoKliAdd IcoKliUpd IcoKliDel IcoKliPrn IcoKliCfg QryKon "
     "DsKon BrwKon LblKontakti IcoKonAdd IcoKonUpd IcoKonDel IcoKonPrn IcoKonCfg ActMnu KonMnu",
     "Init();OnFormLoad();KliTrazi();KliOdaberi();KliKey(0);KliAkcija(\"XX\");KonKey(0);KonAkcija(\"XX\");KliUpd()"
     ";KliPrn();KonAdd();KonUpd();KonPrn();KliAdd();KonDel();KliDel()"},
    {"TKliPostavka",
     "o := TKliPostavka():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Sifra := \"001\", o:Create()",
     "InpParam GrpOj IcoOjAdd IcoOjUpd IcoOjDel TreeOj LstOj GrpObj IcoObjAdd IcoObjUpd IcoObjDel TreeObj LstObj",
     "Init();OnFormLoad();Load();Odaberi();OdaberiObj();OjUpd();ObjAdd();ObjUpd();OjAdd();ObjDel();OjDel()"},
    {"TKliIzbor", "TKliIzbor():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "LblTrazi EdtTrazi IcoTrazi ChkTrazi LblRg LstRg BtnOdaberi Qry Ds Brw",
     "Init();ChkClick(2);Trazi();Odaberi()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("KLIJENTI", nullptr, kClasses)
