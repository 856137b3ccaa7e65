// Every class DOKUMENT hands to stored scripts, made by name as the document window, the navigator
// and the document's actions open it, answers its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

#define INVOICE "\"001200000003\""
#define NEW(cls) cls "():New(SysApp:DeskTop, f, , , , .F.)"

const zpv::test::WalkedClass kClasses[] = {
    {"TDokDokument",
     "o := TDokDokument():New(SysApp:DeskTop, SysApp:App, , , , .F.), o:InpParam:Tip := \"M\", "
     "o:InpParam:Sifra := \"001\", o:InpParam:Vd := \"200\", o:InpParam:Vid := \"2\", o:Create(), o:InitMenu(), "
     "o:InitFilter(), o:ShowFlt(), o:Trazi(\"*\"), o:Anchoring(), o",
     "Anchor lChanged= cDokId= cKont InpParam Id TVd TMb THdr TBdy Info PanFlt GrpFltFlt ChkFltNalBroj "
     "EdtFltNalBrOd EdtFltNalBrDo ChkFltNalDatum EdtFltNalDatOd EdtFltNalDatDo ChkFltRacun EdtFltRacun "
     "ChkFltRacDatum EdtFltRnDatOd EdtFltRnDatDo ChkFltEnt EdtFltEnt ChkFltOblik LstFltOblik ChkFltStatus "
     "LstFltStatus ChkFltLimit LstFltLimit ChkFltIspravljen ChkFltStorniran ChkFltMoneta LstFltMoneta ChkFltValuta "
     "LstFltValuta ChkFltPlacanje LstFltPlacanje ChkFltPrevoz LstFltPrevoz ChkFltUgovor LstFltUgovor ChkFltKomerc "
     "LstFltKomerc ChkFltRNalog LstFltRNalog ChkFltLinija LstFltLinija BtnFltTrazi BtnFltOdaberi BtnFltPonisti "
     "BtnFltZatvori QryHdr DsHdr BrwHdr QryBdy DsBdy BrwBdy QrySum DsSum BrwSum PanDok LblDokTitle BtnBdyNavFirst "
     "BtnBdyNavPgUp BtnBdyNavUp BtnBdyNavDn BtnBdyNavPgDn BtnBdyNavLast IcoBdyAdd IcoBdyUpd IcoBdyDel IcoBdyInfo "
     "IcoBdyRefresh IcoBdyPrn EdtBdySearch IcoBdySearch BtnBdyStatus BtnBdyFilter BrwDokHdr BrwDokBdy BrwDokSum",
     "SetDokId(" INVOICE ");OnFormLoad();InitFilter();Trazi(\"*\");ShowDok();Nav(1);NavFirst();NavPgUp();NavUp()"
     ";NavDn();NavPgDn();NavLast();KeyBoard(65);Anchoring();KeyBrw(65);KeyExec(65);InitMenu();AkcMenu();InpMenu()"
     ";ExpMenu();HdrInfo();BdyInfo();BdySearch();Poredak();Trigger();Serije();HdrUnos();HdrIspr();HdrEntEdit();HdrEntKartica();HdrCopy()"
     ";BdyUnos();BdyIspr();BdyEntEdit();BdyCopy();BdyPaste();Stt();Report();ReKont();Klon();FinNalog();PdvNalog()"
     ";VirNalog();Avansi();Troskovi();AsHtml();AsXml();AsCsv();Ispravka();Storno();BdyBris();HdrBris();ShowFlt()"},
    {"TDokNavigator", NEW("TDokNavigator") ":Create()", "EdtSearch IcoSearch IcoMenu Tree",
     "Init();OnFormLoad();Load();Pretraga(\"200\");Lista();Akcija()"},
    {"TDokPretraga", NEW("TDokPretraga") ":Create()",
     "Anchor GrpFilter ChkGodina LstGodina ChkObj LstObj ChkVd LstVd LblTxt EdtTxt IcoSearch Qry Ds Brw",
     "Init();OnFormLoad();EdtTxt:SetData(\"a\");Trazi();Odaberi()"},
    {"TMenuButton", "TMenuButton():New(f, f, {10, 10}, {100, 20}):Create()", "Menu",
     "Init();AddItem({\"Stavka\", {|| NIL}})"},
    {"TDokInfo",
     "o := " NEW("TDokInfo") ", o:InpParam:DokId := " INVOICE ", o:InpParam:DokStav := 0, o:Create()",
     "InpParam EdtInfo BtnSnimi BtnBrisi BtnOdustani", "Init();OnFormLoad();Snimi();Obrisi()"},
    {"TDokPoredak", "o := " NEW("TDokPoredak") ", o:DokId := " INVOICE ", o:Create()", "DokId= TreeLista",
     "Init();OnFormLoad();SubLoad(NIL, " INVOICE ", \"x\");Akcija()"},
    {"TDokTrigger", "o := " NEW("TDokTrigger") ", o:DokId := " INVOICE ", o:Create()", "DokId= Qry Ds Brw BtnIzvrsi",
     "Init();OnFormLoad();KeyBrowse(32);Izvrsi()"},
    {"TDokSerije",
     "o := " NEW("TDokSerije") ", o:InpParam:Tip := \"I\", o:InpParam:DokId := " INVOICE ", "
     "o:InpParam:DokStav := 1, o:InpParam:Id := \"000001\", o:Create()",
     "InpParam LblKol InfKol LblRazlika InfRazlika IcoAdd IcoUpd IcoDel Qry Ds Brw",
     "Init();OnFormLoad();Suma();Upd();Add();Del();Izlaz()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("DOKUMENT", nullptr, kClasses)
