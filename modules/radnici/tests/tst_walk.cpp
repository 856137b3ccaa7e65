// Every class RADNICI hands to stored scripts, made by name as its openers make it, answers its
// members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TRadnici", "TRadnici():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Anchor GrpFilter ChkSifra EdtSifra ChkIme EdtIme ChkSektor LstSektor ChkMesto LstMesto ChkPol "
     "LstPol ChkStatus ChkAktivan IcoSearch RadCfg Qry Ds Brw IcoAdd IcoUpd IcoDel IcoCfg BrwDet InfTrn "
     "IcoTrnAdd IcoTrnUpd IcoTrnDel QryTrn DsTrn BrwTrn InfUgo IcoUgoAdd IcoUgoUpd IcoUgoDel IcoUgoPrn "
     "QryUgo DsUgo BrwUgo",
     "Init();OnFormLoad();Trazi();Odaberi();Add();Upd();Cfg(\"XX\");Key(32);TrnAdd();TrnUpd();TrnDel();"
     "UgoAdd();UgoUpd();UgoDel();UgoPrn();Translate(\"00001\");Del()"},
    {"TRadDosije",
     "o := TRadDosije():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Mode := \"U\", "
     "o:InpParam:Sifra := \"00001\", o:Create()",
     "InpParam OutParam GrpFoto BmpChanged BmpFile BmpFoto ImgFoto IcoImgUpd IcoImgDel GrpOpste PanOpste LblIme "
     "EdtIme LblPrezime EdtPrezime LblPol LstPol LblJmbg EdtJmbg LblRoditelj EdtRoditelj LblRodjen "
     "EdtRodjen GrpIdent PanIdent LblIdentTip LstIdentTip LblIdentBroj EdtIdentBroj LblDokBroj EdtDokBroj "
     "LblDokVazi EdtDokVazi GrpPreb PanPreb LblMesto LstMesto LblUlica EdtUlica LblTel EdtTel LblMail "
     "EdtMail GrpNacia PanNacia LblNac LstNac LblVera LstVera LblJezik LstJezik LblPraznik LstPraznik "
     "GrpArhiva PanArhiva GrpStatus PanStatus ChkStatus GrpNapomena EdtNapomena IcoPrint BtnOk",
     "Init();OnFormLoad();ImgDraw();FotoUpd();FotoDel();OnOk()"},
    {"TRadExt", "TRadExt():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "EdtTrazi IcoTrazi TreeRad InfRad InfUgo IcoUgoAdd IcoUgoUpd IcoUgoDel IcoUgoPrn DsUgo QryUgo BrwUgo "
     "InfObu IcoObuAdd IcoObuUpd IcoObuDel IcoObuPrn DsObu QryObu BrwObu InfDok IcoDokAdd IcoDokUpd "
     "IcoDokDel IcoDokPrn DsDok QryDok BrwDok",
     "Init();OnFormLoad();Load();SubLoad(NIL, \"001\", \"Grupa\", .T.);Odaberi();Trazi();"
     "SubTrazi(NIL, {\"RAD\"});UgoAdd();UgoUpd();UgoDel();UgoPrn();ObuAdd();ObuUpd();ObuDel();ObuPrn()"},
    {"TRadniciUgovorRTF",
     "o := TRadniciUgovorRTF():New(SysApp:DeskTop, f), o:InpParam:Ugovor := \"000001\", o:Create()",
     "InpParam IcoSav IcoPrn RtfUgo", "Init();OnFormLoad();Save();Print()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("RADNICI", nullptr, kClasses)
