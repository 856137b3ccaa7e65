// Every class ROBNO hands to stored scripts, made by name as the goods windows open it,
// answers its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

#define ITEM(cls)                                                                                  \
    "o := " cls "():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Maska := \"000001\", "          \
    "o:InpParam:Magacin := \"002\", o:InpParam:Id := \"000101\", o:InpParam:Sifra := \"110001\", " \
    "o:InpParam:Naziv := \"Jogurt\", "

#define TOTALS(stem) "Lbl" stem " Inf" stem "Pre Inf" stem "Tek Inf" stem "Uku "

const zpv::test::WalkedClass kClasses[] = {
    {"TRobFilter", "o := TRobFilter():New(f, , , , , .T.), o:bTrazi := {|| NIL }, o:Create()",
     "Anchor bTrazi= GrpSifra ChkSifra EdtSifra GrpNaziv ChkNaziv EdtNaziv GrpBarkod ChkBarkod "
     "EdtBarkod GrpGrupa ChkGrupa LstGrupa GrpTip ChkTip LstTip GrpTarifa ChkTarifa LstTarifa "
     "GrpDobav ChkDobav LstDobav GrpProizv ChkProizv LstProizv GrpStanje ChkStanje LstStanje "
     "GrpZaliha ChkZaliha LstZalihaZnak LstZalihaVred EdtZaliha GrpUlaz ChkUlaz LstUlazZnak "
     "EdtUlaz GrpIzlaz ChkIzlaz LstIzlazZnak EdtIzlaz LblBs InfBs LblVi InfVi SttUlaz SttIzlaz "
     "SttObj SttGen BtnTrazi",
     "Init();SttUlaz:SetData(0);LstDobav:SetData()"},
    {"TRobKartica",
     ITEM("TRobKartica") "o:InpParam:DatumOd := CToD(\"01.01.2025\"), "
                         "o:InpParam:DatumDo := CToD(\"31.12.2025\"), o:Create()",
     "Anchor Focus= InpParam GrpFilter LblStatus ChkU ChkN ChkK ChkVd LstVd ChkPeriod EdtOd EdtDo "
     "IcoTrazi GrpPrikaz RbTabela RbGrafik GrpTrs InfUlaz InfIzlaz IcoStampa Qry Ds Brw "
     "GrpInfo " TOTALS("Period") TOTALS("Ulaz") TOTALS("Izlaz") TOTALS("Stanje") TOTALS("Dug")
         TOTALS("Pot") "LblSaldo InfSaldoPre InfSaldoTek InfSaldoUku",
     "Init();OnFormLoad();Show();Trazi();Sumarize();Info();Detalji();Report();Hide()"},
    {"TRobDokLista", ITEM("TRobDokLista") "o:InpParam:Datum := CToD(\"01.03.2025\"), o:Create()",
     "InpParam Chart Qry Ds Brw Inf1 Inf2 QryRac DsRac BrwRac", "Init();OnFormLoad();Dokument()"},
    {"TRobInfo", ITEM("TRobInfo") "o:Create()",
     "Anchor InpParam Qry Ds Brw IcoPrn Chart IcoPrnChart", "Init();OnFormLoad();Kartica()"},
    {"TRobIstorija", ITEM("TRobIstorija") "o:Create()", "InpParam Qry Ds Brw BtnStampa BtnIzlaz",
     "Init();OnFormLoad();Destroy()"},
    {"TRobOsobine", ITEM("TRobOsobine") "o:Create()", "InpParam Qry Ds Brw BtnStampa BtnIzlaz",
     "Init();OnFormLoad();Ispravka()"},
    {"TRobOsobineEdit", "o := TRobOsobineEdit():New(SysApp:DeskTop, f, , , , .F.), o:Create()",
     "InpParam OutParam GrpKol LblMin EdtMin LblOpt EdtOpt LblMax EdtMax LblAlarm EdtAlarm "
     "GrpStatus "
     "ChkUlaz ChkIzlaz ChkStatus BtnPrimeni BtnPrimeniSve BtnKraj",
     "Init();OnFormLoad();Primeni(1)"},
    {"TRobRNal", ITEM("TRobRNal") "o:Create()",
     "InpParam LstObj IcoAdd IcoIns IcoUpd IcoDel QryRnalog DsRnalog BrwRnalog IcoRem QryOdabran "
     "DsOdabran BrwOdabran",
     "Init();OnFormLoad();NormIns();NormUpd();Add();Del();NormDel()"},
    {"TRobIzbor",
     "o := TRobIzbor():New(SysApp:DeskTop, f, , , , .F.), o:Izbor := \"R\", o:Create()",
     "Izbor= Tree BtnOdaberi BtnKraj", "Init();OnFormLoad();Odaberi(1);Odaberi()"},
    {"TRobLista",
     "o := TRobLista():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Sifra := \"002\", "
     "o:InpParam:Naziv := \"Prodavnica\", o:InpParam:Maska := \"000001\", o:Create()",
     "Anchor InpParam GrpFilter GrpPostavka LblStatus ChkU ChkN ChkK LblPeriod EdtPeriodOd "
     "EdtPeriodDo "
     "GrpEtikete IcoEtikAddAll IcoEtikAdd IcoEtikView GrpOstalo IcoCopy IcoPrint IcoChart GrpManip "
     "BtnUnos "
     "BtnIspr BtnOsob BtnInfo BtnIstorija Qry Ds Brw oKar",
     "Init();OnFormLoad();BrwKey(32);BrwKey(1);Trazi();Report();Kopiraj();Kartica();EtiketeAdd();"
     "EtiketeAll();"
     "EtiketeView();Unos();Ispravka();Osobine();Info();Istorija();Destroy()"},
    {"TRobEtikete",
     "o := TRobEtikete():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Magacin := \"002\", "
     "o:InpParam:Maska := \"000001\", o:Create()",
     "InpParam IcoDel IcoDelAll IcoPaste IcoPrint Qry Ds Brw ProgBar",
     "Init();OnFormLoad();DlgKey(0);BrwKey(0);Del();DelAll();Paste();Print()"},
    // The purchasing windows, as the object chooser opens them.
    {"TRobCen",
     "o := TRobCen():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Sifra := \"002\", "
     "o:InpParam:Naziv := \"Prodavnica\", o:InpParam:Adresa := \"\", o:InpParam:Mesto := \"\", "
     "o:InpParam:Maska := \"000001\", o:Create()",
     "InpParam Priprema GrpFilter GrpFilter2 LblDob EdtDob IcoDob InfDob ChkDef ChkPro Qry Ds Brw "
     "QryDet DsDet "
     "BrwDet IcoAdd IcoUpd IcoDel IcoPrn LblRabat EdtRabat BtnRabat LblMarza EdtMarza BtnMarza "
     "BtnPripremi BtnCene",
     "Init();OnFormLoad();pPartner(o:EdtDob, "
     "\"\");Trazi();BrwKey(13);Add();Upd();Del();RabPrimeni();MarPrimeni();"
     "CenPripremi();CenPrimeni()"},
    {"TRobTreb",
     "o := TRobTreb():New(SysApp:DeskTop, f, , , , .F.), o:Verzija := \"Ver.1\", o:InpParam:Sifra "
     ":= \"001\", "
     "o:InpParam:Naziv := \"Magacin\", o:InpParam:Adresa := \"\", o:InpParam:Mesto := \"\", "
     "o:InpParam:Maska := \"000001\", o:Create()",
     "Anchor Verzija= InpParam GrpFilter Qry Ds Brw LblOpseg EdtOpsegOd EdtOpsegDo LblVred LstVred "
     "LstVredZnak "
     "EdtVred LblDana EdtDana ProgBar BtnOsobine BtnInfo BtnCopy BtnPrint oKar",
     "Init();OnFormLoad();Trazi();BrwKey(32);Kartica();Upd();Osobine();Info();Kopiraj();Report();"
     "Destroy()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("ROBNO", nullptr, kClasses)
