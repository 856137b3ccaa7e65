// Every class GLAVNA hands to stored scripts, made by name as its openers make it, answers its
// members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

#define CARD_INPUT                                                                               \
    "o:InpParam:Oj := \"***\", o:InpParam:Konto := \"20400\", o:InpParam:Entitet := \"P\", "      \
    "o:InpParam:Sifra := \"00001\", o:InpParam:Naziv := \"Kupac\", o:InpParam:Polje := \"datum\", " \
    "o:InpParam:DatumOd := CToD(\"01.01.2025\"), o:InpParam:DatumDo := CToD(\"31.12.2025\"), "    \
    "o:InpParam:Dug := 0, o:InpParam:Pot := 0, o:InpParam:Saldo := 0, "

const zpv::test::WalkedClass kClasses[] = {
    {"TGk", "TGk():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "InpParam Qry Ds Brw GrpFilter LblPeriod LstPeriod EdtDatumOd EdtDatumDo LblDatum LstDatum LblInterval "
     "LstInterval EdtIntervalOd EdtIntervalDo LblOj LstOj BtnTrazi BtnOdaberi BtnStampa",
     "OnFormLoad();Trazi();Odaberi();Report()"},
    {"TGkEnt",
     "o := TGkEnt():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Oj := \"***\", o:InpParam:Konto := \"20400\", "
     "o:InpParam:Naziv := \"Kupci\", o:InpParam:Polje := \"datum\", o:InpParam:DatumOd := CToD(\"01.01.2025\"), "
     "o:InpParam:DatumDo := CToD(\"31.12.2025\"), o:InpParam:Dug := 0, o:InpParam:Pot := 0, o:InpParam:Saldo := 0, "
     "o:Create()",
     "InpParam Qry Ds Brw GrpPromet LblDug InfDug LblPot InfPot LblSld InfSld GrpFilter LblEnt LstEnt LblPretraga "
     "EdtPretraga BtnTrazi BtnOdaberi BtnStampa",
     "OnFormLoad();Trazi();Odaberi();Report()"},
    {"TGkKartica", "o := TGkKartica():New(SysApp:DeskTop, f, , , , .F.), " CARD_INPUT "o:Create()",
     "Anchor InpParam Qry Ds Brw GrpPromet LblDug InfDug LblPot InfPot LblSld InfSld GrpFilter ChkGrupa LstGrupa "
     "ChkVd LstVd ChkPeriod EdtDatumOd EdtDatumDo ChkPretraga EdtPretraga IcoTrazi IcoStampa IcoKopiraj",
     "OnFormLoad();Trazi();Kopiraj();Report()"},
    {"TGkLikvidnost", "TGkLikvidnost():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "GrpFilter LblDan EdtDan IcoSearch LblPre QryPre DsPre BrwPre LblTek QryTek DsTek BrwTek LblUku QryUku DsUku "
     "BrwUku",
     "OnFormLoad();Trazi()"},
    {"TGkIzvestaj", "TGkIzvestaj():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "TKonto Izvestaj= GrpFilter RbDob RbKup RbPP RbZal LblDatum EdtDatum BtnIzvrsi BtnClipBoard BtnStampa Qry Ds Brw",
     "OnFormLoad();Izvrsi();Kopiraj();Kartica()"},
    {"TGkSkraceni", "TGkSkraceni():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Anchor GrpFilter LblRacun LstRacun LblVid LstVid LblDospece LstDospece EdtDospece StatLine BtnTrazi EdtTrazi "
     "IcoTrazi QryPartner DsPartner BrwPartner GrpPanel InfPartner IcoPrint QryKartica DsKartica BrwKartica",
     "OnFormLoad();Trazi();Odaberi();Dokument()"},
    {"TGkPromet", "TGkPromet():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Anchor LblPregled LstPregled LblDatum EdtDatum LblTrazi EdtTrazi StatLine GrpEntitet LstEntitet EdtSearch "
     "IcoSearch QryEntitet DsEntitet BrwEntitet IcoOdaberi GrpPromet IcoPrint QryPromet DsPromet BrwPromet",
     "OnFormLoad();Entitet();Trazi();Odaberi();Kartica();Stampa()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("GLAVNA", nullptr, kClasses)
