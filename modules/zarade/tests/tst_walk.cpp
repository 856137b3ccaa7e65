// Every class ZARADE hands to stored scripts, made by name as its openers make it, answers its
// members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TZarKnet", "TZarKnet():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "GrpFilter LblGodina LstGodina IcoTrazi IcoAdd IcoUpd IcoDel IcoPrn IcoCfg MnuUpd QryKar DsKar BrwKar "
     "QryDok DsDok BrwDok",
     "Init();OnFormLoad();Trazi();Add();Upd();Del();Prn();Cfg()"},
    {"TZarKnetObr",
     "o := TZarKnetObr():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Godina := \"2025\", "
     "o:InpParam:Mesec := \"11\", o:Create()",
     "InpParam OwnParam BmpFoto EdtTrazi IcoTrazi TreeRad InfFoto LblSifra InfSifra LblIme InfIme LblUgovor InfUgovor "
     "LblObracun InfObracun LblAngaz InfAngaz LblNorma InfNorma IcoNorma LblKoef InfKoef LblMinuli InfMinuli "
     "LblCena EdtCena LblProsek EdtPrsNtd EdtProsek IcoProsek LblOlaksica InfOlaksica BtnIzmeni QryCas DsCas "
     "BrwCas IcoCasAdd IcoCasUpd IcoCasDel IcoCasCfg LblCas QryDod DsDod BrwDod IcoDodAdd IcoDodUpd IcoDodDel "
     "IcoDodCfg LblDod LblUku InfUku LblObu InfObu BtnObu LblIsp InfIsp",
     "Init();OnFormLoad();Load();SubLoad(NIL, \"001\", \"Grupa\", .T.);Normativ();Prosek();Izmeni();"
     "Obustave();Odaberi();Trazi();SubTrazi(NIL, {\"RAD\"});ImgDraw();CasAdd();CasUpd();CasDel();CasCfg();"
     "DodAdd();DodUpd();DodDel();DodCfg()"},
    {"TZarKnetObu",
     "o := TZarKnetObu():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Godina := \"2025\", "
     "o:InpParam:Mesec := \"11\", o:InpParam:Radnik := \"00001\", o:InpParam:Obu := 0, o:Create()",
     "InpParam LblCas InfCas LblDod InfDod LblUku InfUku LblObu QryObu DsObu BrwObu IcoObuAdd IcoObuUpd "
     "IcoObuDel IcoObuCfg LblIsp InfIsp",
     "Init();OnFormLoad();ObuAdd();ObuUpd();ObuDel();ObuCfg()"},
    {"TZarPostSVP", "TZarPostSVP():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "GrpFilter LblPrihod LstPrihod LblObracun LstObracun LblOlak LstOlak LblBenef LstBenef IcoTrazi Qry Ds Brw "
     "IcoAdd IcoUpd IcoDel IcoCfg IcoPrn StatLine BtnTarife BtnPrimaoci BtnObracun BtnOlaksice BtnPrihodi "
     "BtnBeneficije",
     "Init();OnFormLoad();Trazi();Add();Upd();Del();Cfg();Prn();Tarife();Primaoci();Prihodi();Obracuni();"
     "Olaksice();Beneficije()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("ZARADE", nullptr, kClasses)
