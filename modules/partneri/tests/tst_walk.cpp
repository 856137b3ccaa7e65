// Every class PARTNERI hands to stored scripts, made by name as the register and its actions open
// it, answers its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

#define SIDE(cls) "o := " cls "():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Sifra := \"00001\", "

const zpv::test::WalkedClass kClasses[] = {
    {"TPartneri", "TPartneri():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Anchor Qry Ds Brw LblPartneri EdtPretraga IcoTrazi LstTip IcoParAdd IcoParUpd IcoParDel IcoParPrn IcoParCfg "
     "QryKon DsKon BrwKon LblKontakti IcoKonAdd IcoKonUpd IcoKonDel IcoKonPrn IcoKonCfg QryTek DsTek BrwTek "
     "LblRacuni IcoTekAdd IcoTekUpd IcoTekDel IcoTekPrn LblRj IcoRjAdd IcoRjUpd IcoRjDel IcoRjPrn QryRj DsRj BrwRj "
     "ParMnu KonMnu",
     "Init();OnFormLoad();EdtPretraga:SetData(\"Alfa\");ParTrazi();ParOdaberi();ParKey(0);ParAkcija(\"XX\")"
     ";KonKey(0);KonAkcija(\"XX\");TekKey(0);RjKey(0);ParAdd();ParUpd();ParPrn();KonAdd();KonUpd();KonPrn()"
     ";TekAdd();TekUpd();TekPrn();RjAdd();RjUpd();RjPrn();ParDel();KonDel();TekDel();RjDel()"},
    {"TPartneriPos", SIDE("TPartneriPos") "o:InpParam:Tip := \"F\", o:Create()",
     "InpParam IcoAdd IcoUpd IcoDel Qry Ds Brw", "Init();OnFormLoad();Add();Upd();Del()"},
    {"TPartneriUsl", SIDE("TPartneriUsl") "o:Create()", "InpParam LblObj LstObj IcoAdd IcoUpd IcoDel Qry Ds Brw",
     "Init();OnFormLoad();Odaberi();Add();Upd();Del()"},
    {"TPartneriCe", SIDE("TPartneriCe") "o:InpParam:Tip := \"P\", o:InpParam:Vd := \"201\", o:Create()",
     "InpParam LblObj LstObj IcoSearch IcoCopy IcoPrint Qry Ds Brw",
     "Init();OnFormLoad();Odabir();KeyBrw(0);Copy();Report()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("PARTNERI", nullptr, kClasses)
