// Every class POSTAVKE hands to stored scripts, made by name as its menu rows open it, answers
// its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

#define OPEN(cls) cls "():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()"
#define PLACES "LblPretraga EdtPretraga IcoSearch IcoAdd IcoUpd IcoDel StatLine Qry Ds Brw"
#define PLACE_CALLS "Init();OnFormLoad();EdtPretraga:SetData(\"a\");Search();KeyBrw(0);Upd();Add();Del()"

const zpv::test::WalkedClass kClasses[] = {
    {"TKurs", OPEN("TKurs"),
     "Anchor GrpFilter LblValuta EdtValuta LblDatum EdtDatum IcoSearch Qry Ds Brw IcoAdd IcoUpd IcoDel Web",
     "Init();OnFormLoad();Trazi();Upd();Add();Del()"},
    {"TLinije", OPEN("TLinije"),
     "QryLin DsLin BrwLin IcoLinAdd IcoLinUpd IcoLinDel StatLine QryRut DsRut BrwRut IcoRutAdd IcoRutUpd IcoRutDel "
     "IcoRutPrn",
     "Init();OnFormLoad();Odaberi();LinKey(0);RutKey(0);LinUpd();RutUpd();RutRut();RutPrn();LinAdd();RutAdd()"
     ";RutDel();LinDel()"},
    {"TMPromet", OPEN("TMPromet"), PLACES, PLACE_CALLS},
    {"TRmesta", OPEN("TRMesta"), PLACES, PLACE_CALLS},
};

} // namespace

ZPV_CLASS_WALK_MAIN("POSTAVKE", nullptr, kClasses)
