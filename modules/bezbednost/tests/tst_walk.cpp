// Every class BEZBEDNOST hands to stored scripts, made by name as the security window opens it,
// answers its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

// The group and user records the security window hands to its dialogs, kept on the form.
#define GROUP "f:Grupa := TTYPE(), f:Grupa:Sifra := \"002\", f:Grupa:Naziv := \"Komercijala\", f:Grupa:Status := .T., "
#define USER                                                                                                   \
    "f:User := TTYPE(), f:User:Sifra := \"02\", f:User:Grupa := \"002\", f:User:UserName := \"KOMERC\", "      \
    "f:User:Ime := \"Milica\", f:User:Prezime := \"Petrović\", f:User:Pol := \"Z\", "
#define NEW(cls) cls "():New(SysApp:DeskTop, f, , , , .F.)"

const zpv::test::WalkedClass kClasses[] = {
    {"TBezbednost", GROUP "o := TBezbednost():New(SysApp:DeskTop, SysApp:App, , , , .F.), o:Create()",
     "oItem LblPretraga EdtPretraga BtnPretraga BtnKraj LblKor TreeKor MnuAct",
     "Init();OnFormLoad();SubLoad(NIL, f:Grupa);Akcija(o:TreeKor, {20, 350});SetAkcija(\"GB\");SetAkcija(\"GU\")"
     ";SetAkcija(\"KD\");Pretraga(\"KOMERC\");Pretraga(\"g:002\")"},
    {"TBezbGroup", GROUP "o := " NEW("TBezbGroup") ", o:InpParam:Mode := \"I\", o:InpParam:Grupa := f:Grupa, o:Create()",
     "InpParam OutParam LblSifra EdtSifra LblNaziv EdtNaziv LblStatus ChkStatus StatLine BtnOk BtnCancel",
     "Init();OnFormLoad();Kraj()"},
    {"TBezbUser", USER "o := " NEW("TBezbUser") ", o:InpParam:Mode := \"I\", o:InpParam:User := f:User, o:Create()",
     "InpParam OutParam GrpOpste LblId EdtId LblGrupa LstGrupa LblKorIme EdtKorIme LblLoz EdtLoz LblUuid EdtUuid "
     "LblFunk EdtFunk LblStatus ChkStatus GrpLicno LblIme EdtIme LblPrez EdtPrez LblPol RbPolM RbPolZ LblDatum "
     "EdtDatum LblJmbg EdtJmbg LblLkBr EdtLkBr LblTel EdtTel ImgFoto ChkFoto IcoFoto ImgPotpis ChkPotpis IcoPotpis "
     "GrpMail LblEmail EdtEmail LblServer EdtServer EdtSsl LblPort EdtPort LblEmlUser EdtEmlUser LblEmlPass "
     "EdtEmlPass StatLine LblInfo BtnOk BtnCancel",
     "Init();OnFormLoad();pUserName(\"KOMERC\", o:EdtKorIme);Kraj()"},
    {"TBezbKli", GROUP "o := " NEW("TBezbKli") ", o:InpParam:Sifra := \"002\", o:InpParam:Naziv := \"Komercijala\", o:Create()",
     "InpParam Qry Ds Brw StatLine IcoUpd IcoOj IcoMbroj IcoKraj", "Init();OnFormLoad();Oj();MBroj();Polisa()"},
    {"TBezbKliOj",
     "o := " NEW("TBezbKliOj") ", o:InpParam:Grupa := \"002\", o:InpParam:GrpNaziv := \"Komercijala\", "
     "o:InpParam:Klijent := \"001\", o:InpParam:KliNaziv := \"Prva firma\", o:Create()",
     "InpParam Qry Ds Brw StatLine IcoUpd IcoKraj", "Init();OnFormLoad();Polisa()"},
    {"TBezbKliMBroj",
     "o := " NEW("TBezbKliMBroj") ", o:InpParam:Grupa := \"002\", o:InpParam:GrpNaziv := \"Komercijala\", "
     "o:InpParam:Klijent := \"001\", o:InpParam:KliNaziv := \"Prva firma\", o:Create()",
     "InpParam LblOj LstOj LblTip LstTip LblVid LstVid ChkSet BtnTrazi StatLine1 Qry Ds Brw StatLine2 IcoUpd IcoKraj",
     "Init();OnFormLoad();Polisa();SetOj();SetTip();Trazi()"},
    {"TBezbPolEdit",
     "d := " NEW("TBezbKli") ", d:InpParam:Sifra := \"002\", d:InpParam:Naziv := \"Komercijala\", d:Create(), "
     "f:Kli := d, o := TBezbPolEdit():New(SysApp:DeskTop, d, , , , .F.), o:InpParam:Vrsta := \"K\", "
     "o:InpParam:Ds := d:Ds, o:InpParam:Brw := d:Brw, o:InpParam:Grupa := \"002\", o:InpParam:Klijent := \"001\", "
     "o:Create()",
     "InpParam LblKlijent Grp RbNeDef RbDoz RbZab IcoPrev IcoNext StatLine BtnPrim BtnPrimAll IcoKraj",
     "Init();SetData();GetData();Primeni(0);Primeni(1);Primeni(-1);PrimeniNaSve()"},
    {"TBezbMeni", GROUP "o := " NEW("TBezbMeni") ", o:InpParam:Sifra := \"002\", o:InpParam:Naziv := \"Komercijala\", o:Create()",
     "InpParam Tree Qry Ds Brw IcoAdd IcoDel IcoUpd IcoTest",
     "Init();OnFormLoad();Load();SubLoad(NIL, 1, \"Glavni\");Add();Upd();Upd();Test();SubTest(1, \"Glavni\");Del()"},
    {"TBezbVd", "o := " NEW("TBezbVd") ", o:InpParam:Sifra := \"002\", o:InpParam:Naziv := \"Komercijala\", o:Create()",
     "InpParam Tree IcoAdd IcoDel Qry Ds Brw IcoUpd", "Init();OnFormLoad();Load();Add();Upd();Del()"},
    {"TBezbVdEdit",
     "d := " NEW("TBezbVd") ", d:InpParam:Sifra := \"002\", d:InpParam:Naziv := \"Komercijala\", d:Create(), "
     "o := TBezbVdEdit():New(SysApp:DeskTop, d, , , , .F.), o:InpParam:Ds := d:Ds, o:Create()",
     "InpParam LblVd InfVd InfNaziv ChkStatus LblUnos ChkI_U ChkI_N ChkI_K LblIspr ChkU_UU ChkU_UN ChkU_NN ChkU_NK "
     "ChkU_KK LblBris ChkD_U ChkD_N ChkD_K StatLine BtnPrimeni BtnKraj",
     "Init();OnFormLoad();Primeni()"},
    {"TBezbUserIdent", USER "o := " NEW("TBezbUserIdent") ", o:InpParam:User := f:User, o:Create()",
     "InpParam Grp LblTrazi EdtTrazi IcoTrazi IcoAdd IcoUpd IcoDel Qry Ds Brw", "Init();OnFormLoad();Trazi();Upd()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("BEZBEDNOST", nullptr, kClasses)
