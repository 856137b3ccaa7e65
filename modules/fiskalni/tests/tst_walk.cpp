// Every class FISKALNI hands to stored scripts, made by name, answers its members (its controls
// included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TFiskIzv", "TFiskIzv():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "TFilter ChkObjekat LstObjekat ChkTip LstTip ChkPeriod EdtOd EdtOdTime EdtDo EdtDoTime SttFp "
     "ChkPopis "
     "IcoTrazi IcoStampa BrwPeriod QryPeriod DsPeriod BtnKasaRn BtnKasaRoba BrwKasa QryKasa DsKasa "
     "BtnKasirRn BtnKasirRoba BrwKasir QryKasir DsKasir",
     "Init();OnFormLoad();Primeni();OdabKasu();OdabKasira();KasaSelect();KasirSelect();"
     "CrossObjekat();CrossKasa()"},
    {"TFiskIzvRn", "TFiskIzvRn():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "InpParam LblKasa LstKasa LblOd EdtOd LblDo EdtDo IcoTrazi IcoStampa QryRn DsRn BrwRn LblStav "
     "QryStav "
     "DsStav BrwStav",
     "Init();OnFormLoad();Primeni();Odaberi();Stampa()"},
    {"TFiskIzvRoba", "TFiskIzvRoba():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Anchor InpParam aCol Qry Ds Brw", "Init();OnFormLoad();Kalkulisi()"},
    {"TFiskIzvBris", "TFiskIzvBris():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "ChkObjekat LstObjekat ChkTip LstTip ChkPeriod EdtOd EdtOdTime EdtDo EdtDoTime SttFp IcoTrazi "
     "QryDok DsDok "
     "BrwDok QryStv DsStv BrwStv",
     "Init();OnFormLoad();Search();Detalji();Suma()"},
    {"TFiskIzvArtikala", "TFiskIzvArtikala():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Anchor Magacin Maska GrpFilter GrpObjekat ChkObjekat LstObjekat GrpKasir ChkKasir LstKasir "
     "GrpOd ChkOd EdtDatumOd "
     "EdtVremeOd GrpDo ChkDo EdtDatumDo EdtVremeDo GrpSifra ChkSifra EdtSifra GrpNaziv ChkNaziv "
     "EdtNaziv GrpBarkod "
     "ChkBarkod EdtBarkod GrpGrupa ChkGrupa LstGrupa GrpTip ChkTip LstTip GrpTarifa ChkTarifa "
     "LstTarifa GrpJm ChkJm "
     "LstJm GrpProizv ChkProizv LstProizv BtnTrazi LblBs InfBs LblVi InfVi BtnReset Qry Ds Brw",
     "Init();OnFormLoad();Objekat();Trazi();Racuni()"},
    {"TFiskIzvArtikalaRn",
     "TFiskIzvArtikalaRn():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "InpParam QryDok DsDok BrwDok QryStv DsStv BrwStv", "Init();OnFormLoad();Odaberi()"},
    {"TFiskIzvBilans", "TFiskIzvBilans():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Anchor QryMes DsMes BrwMes ChartMes QryObj DsObj BrwObj ChartObj",
     "Init();OnFormLoad();Objekat()"},
    {"TFiskIzvUnakrsno", "TFiskIzvUnakrsno():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Anchor Filter LblPeriod EdtOd EdtDo LblGrupa LstGrp1 LstGrp2 IcoTrazi Qry1 Ds1 Brw1 Qry2 Ds2 "
     "Brw2",
     "Init();OnFormLoad();Trazi();Grupa2();Odaberi();Copy1();Copy2()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("FISKALNI", nullptr, kClasses)
