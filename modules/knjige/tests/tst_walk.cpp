// Every class KNJIGE hands to stored scripts, made by name as its menu rows open it, answers
// its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

#define OPEN(cls) cls "():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()"

const zpv::test::WalkedClass kClasses[] = {
    {"TKnjizenje", OPEN("TKnjizenje"),
     "Anchor GrpFilter ChkObjekat LstObjekat ChkVd LstVd ChkPeriod EdtOd EdtDo ChkStatus LstStatus IcoTrazi "
     "BtnStatus Info Qry Ds Brw",
     "Init();OnFormLoad();Odaberi();BrwKey(32);SetVd();Trazi();Knjizi()"},
    {"TDnevnik", OPEN("TDnevnik"),
     "Anchor ChkPeriod EdtDo EdtOd IcoTrazi IcoPrn StatInfo StatLine Qry Ds Brw QryNal DsNal BrwNal",
     "Init();OnFormLoad();Odaberi();Dokument();Trazi();Print()"},
    {"TAvans", OPEN("TAvans"),
     "GrpFlt LblTip LstTip LblVrsta LstVrsta ChkPeriod EdtOd EdtDo ChkPartner LstPartner IcoTrazi IcoStampa "
     "QryAvn DsAvn BrwAvn QryRac DsRac BrwRac",
     "Init();OnFormLoad();Odaberi();Trazi();Stampa()"},
    {"TKepu", OPEN("TKepu"),
     "Anchor Grp LblObjekat LstObjekat LblTip LstTip LblOd EdtOd LblDo EdtDo IcoTrazi IcoUpd IcoDel IcoStampa "
     "Qry Ds Brw nZad nRaz nUpl",
     "Init();OnFormLoad();Primeni(1);Upd();Del();Odaberi();Report()"},
    {"TPk1", OPEN("TPk1"),
     "Anchor Grp ChkVd LstVd LblOd EdtOd LblDo EdtDo IcoTrazi IcoStampa Qry Ds Brw Pan",
     "Init();OnFormLoad();Primeni();PanSet();Report()"},
    {"TPdvKnjige", OPEN("TPdvKnjige"),
     "Anchor Grp EdtObjekat LstObjekat EdtVd LstVd LblOd EdtOd LblDo EdtDo EdtTip LstTip EdtZona LstZona "
     "EdtVrsta LstVrsta IcoTrazi IcoStampa QryLista DsLista BrwLista LblDokId LblDatum LblVrsta LblRacun "
     "LblPartner InfDokId InfDatum InfVrsta InfRacun InfPartner QryDok DsDok BrwDok",
     "Init();OnFormLoad();Trazi();Odaberi();Detalji();Stampa()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("KNJIGE", nullptr, kClasses)
