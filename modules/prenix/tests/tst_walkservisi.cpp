// Every class of the partners' services PRENIX hands to stored scripts (supplier documents, the
// configured services, the typed CSV export, the turnover upload), made by name as its opener
// makes it, answers its members (its controls included) and methods. Both services' addresses
// point at a closed port of this machine, so a request a call makes fails at once and goes
// nowhere else.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TInpDis", "TInpDis():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "TCfg GrpFilter LblVd LstVd LblPeriod EdtOd EdtDo IcoSearch QryHdr DsHdr BrwHdr IcoAdd IcoDel IcoCfg QryBdy "
     "DsBdy BrwBdy IcoLnkUpd IcoLnkLnk IcoLnkDel InfOk InfErr",
     "OnFormLoad();LoadCfg();Trazi();Dsp();DspCount();BrwBdyKey(13);BrwBdyKey(65582);LnkUpd();LnkLnk();LnkDel();"
     "Add();Del();Read('Racun', '<Racun><Sifra>X</Sifra><Kol>1</Kol></Racun>', , 0, {})"},
    {"TInpZpvIzbor", "TInpZpvIzbor():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "GrpSvc IcoSvcAdd IcoSvcUpd IcoSvcDel QrySvc DsSvc BrwSvc GrpCfg IcoCfgAdd IcoCfgUpd IcoCfgDel QryCfg DsCfg "
     "BrwCfg BtnOk",
     "OnFormLoad();SvcAdd();SvcUpd();CfgAdd();CfgUpd();Odaberi();CfgDel();SvcDel()"},
    {"TExpKordan", "TExpKordan():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Grp ChkPoslat LblVd LstVd LblOd EdtOd LblDo EdtDo IcoTrazi Qry Ds Brw PBar BtnIzvezi",
     "OnFormLoad();Search();ColTranslate(\"iznos:'999.99'\");Izvezi()"},
    {"TExpMetaData", "TExpMetaData():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Cfg Token LblDatumOd EdtDatumOd LblDatumDo EdtDatumDo BtnSalji Qry Ds Brw Inf1 Bar1 Inf2 Bar2",
     "OnFormLoad();jSonToken();jSonSend('{}');Salji()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("PRENIX",
                    "insert into postavke (sifra, pripada, naziv, vrednost, status, sadrzaj) values "
                    "('websvc', null, 'WEB servisi', null, true, 'true'),"
                    "('websvc.metadata', 'websvc', 'WEB servisi MetaData-e', "
                    "array['https://127.0.0.1:9/oauth2/token', 'https://127.0.0.1:9/api/v1/fpxx'], true, 'true') "
                    "on conflict (sifra) do update set vrednost = excluded.vrednost;"
                    "update postavke set vrednost[1] = 'https://127.0.0.1:9/racun.asmx?WSDL' where sifra='soapsvc.dis';",
                    kClasses)
