// Every class ARTIKLI hands to stored scripts, made by name as the catalogue list, the item
// browser and the record-edit entry open it, answers its members (its controls included) and
// methods.
#include "gui/testsupport/classwalker.h"

namespace {

#define NEW(cls) cls "():New(SysApp:DeskTop, f, , , , .F.)"
#define CODEBOOK "InpParam Qry Ds Brw IcoAdd IcoUpd IcoDel IcoPrn"
#define CODEBOOK_CALLS "Init();OnFormLoad();GrpUpd();GrpPrn();GrpAdd();GrpDel()"

const zpv::test::WalkedClass kClasses[] = {
    {"TArtIzbor", "TArtIzbor():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "IcoAdd IcoUpd IcoDel ChkSvoji BtnOk Qry Ds Brw", "Init();Upd();Add();Del();Odaberi()"},
    {"TArtFilter",
     "o := TArtFilter():New(SysApp:DeskTop, SysApp:App, , , , .F.), o:Maska := \"000001\", "
     "o:Naziv := \"Maloprodaja\", o:Create()",
     "oMnu cMnu= Maska= Naziv= GrpFilter ChkSifra EdtSifra ChkNaziv EdtNaziv ChkBarkod EdtBarKod ChkStatus "
     "ChkAktivan ChkProizv EdtProizv IcoProiz InfProizv ChkOrg LstOrg IcoOrg ChkGrupa LstGrupa IcoGrupa ChkTip "
     "LstTip IcoTip ChkTarifa LstTarifa IcoTrazi GrpPrikaz RbNormal RbProsiren ChkDekl ChkInfo ChkFoto IcoAdd "
     "IcoDel IcoUpd IcoCfg IcoExp IcoImp IcoGrpAdd IcoGrpDel IcoPrn Qry Ds Brw WinDekl ObjDekl WinInfo ObjInfo "
     "WinFoto ObjFoto",
     "Init();OnFormLoad();pPartner(\"\", \"Alfa\");ChkNaziv:SetData(.T.);EdtNaziv:SetData(\"Jogurt\");Search()"
     ";BrwKey(32);ArtDetail();ShowDetail();WinDetail();ArtDetail();HideDetail();ArtUpd();ArtCfg();ArtAdd()"
     ";ArtExp();ArtImp();ArtGrp(\"\", 1);ArtPrn();ArtOrgGrupe();ArtTip();ArtGrupe();ArtDel()"},
    {"TArtEditNew",
     "o := " NEW("TArtEditNew") ", o:InpParam:Mode := \"U\", o:InpParam:Maska := \"000001\", "
     "o:InpParam:Sifra := \"000001\", o:Create()",
     "InpParam LblOrgGrp EdtOrgTrazi IcoOrgTrazi LstOrgGrp LblOrgSif LstOrgSif EdtSifra1 EdtSifra2 LblNaziv "
     "EdtNaziv LblJm LstJm LblBarkod EdtBarkod LblTarifa LstTarifa LblTip LstTip LblProizv EdtProizTrazi "
     "IcoProizTrazi InfProiz LblStatus ChkStatus LblMasa LblNeto EdtNeto LblBruto EdtBruto LblDim LblSirina "
     "EdtSirina LblVisina EdtVisina LblDubina EdtDubina ChkDekl EdtDekl ChkInfo EdtInfo StatInfo BtnOk BtnOdustani",
     "Init();OnFormLoad();GrpTrazi();GrpOdaberi();ParTrazi();KeyProcess(65);Zavrsi()"},
    {"TArtEdit",
     "o := " NEW("TArtEdit") ", o:Maska := \"000001\", o:InpParam:Mode := \"U\", o:InpParam:Sifra := \"000001\", "
     "o:Create()",
     "Maska= InpParam OutParam LblNaslov TabPakovanje LblPakJm LblPakKom LblPakNeto LblPakBruto LblPakX LblPakY "
     "LblPakZ ChkPakJp LstPakJmJp EdtPakNetoJp EdtPakBrutoJp EdtPakXJp EdtPakYJp EdtPakZJp ChkPakKp LstPakJmKp "
     "EdtPakKomKp EdtPakBrutoKp EdtPakXKp EdtPakYKp EdtPakZKp ChkPakTp LstPakJmTp EdtPakKomTp EdtPakBrutoTp "
     "EdtPakXTp EdtPakYTp EdtPakZTp ChkPakZp LstPakJmZp EdtPakKomZp EdtPakBrutoZp EdtPakXZp EdtPakYZp EdtPakZZp "
     "LblPakHlp BtnPakOk TabBarkod LblBkdPak LstBkdPak LblBkdBarkod EdtBkdBarkod IcoBkdAdd IcoBkdDel LstBkdLista "
     "IcoBkdDef TabGrupa LstGrpLista IcoGrpAdd IcoGrpDel LstGrpPripada TabVeze LblLnkMaska LstLnkMaska LblLnkArt "
     "EdtLnkArt IcoLnkArt InfLnkArt IcoLnkDel IcoLnkDelAll IcoLnkAdd LstLnk InfLnkKonv TabMod LblModPor EdtModPor "
     "LblModNaziv EdtModNaziv IcoModAdd IcoModUpd LstMod IcoModDel IcoModDelAll IcoModRef",
     "Init();OnFormLoad();pArtikal(o:EdtLnkArt, \"000002\");SetTab(o:TabBarkod);LoadPak();PakApply();LoadBkd()"
     ";BkdPakSelect();BkdAdd();BkdDef();BkdDel();LoadGrp();GrpAdd();GrpDel();LoadLnk();LnkSearch();LnkOdaberi()"
     ";LnkAdd();LnkDel();LnkDelAll();LoadMod();ModOdaberi();ModAdd();ModUpd();ModDel();ModDelAll()"},
    {"TArtikliOrg",
     "o := " NEW("TArtikliOrg") ", o:InpParam:Maska := \"000001\", o:InpParam:Naziv := \"Maloprodaja\", o:Create()",
     CODEBOOK, CODEBOOK_CALLS},
    {"TArtikliGrp", NEW("TArtikliGrp") ":Create()", "Qry Ds Brw IcoAdd IcoUpd IcoDel IcoPrn", CODEBOOK_CALLS},
    {"TArtikliTip", NEW("TArtikliTip") ":Create()", "Qry Ds Brw IcoAdd IcoUpd IcoDel IcoPrn", CODEBOOK_CALLS},
};

} // namespace

ZPV_CLASS_WALK_MAIN("ARTIKLI", nullptr, kClasses)
