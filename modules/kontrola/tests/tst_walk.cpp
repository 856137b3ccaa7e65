// Every class KONTROLA hands to stored scripts, made by name, answers its members (its controls
// included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TKontrFiskalni", "TKontrFiskalni():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Anchor Flt LblObjekat LstObjekat LblPeriod EdtOd EdtDo LblTolerancija SpnTolerancija "
     "IcoTrazi Qry Ds Brw",
     "OnFormLoad();Trazi();Info()"},
    {"TKontrPDV", "TKontrPDV():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Anchor Flt LblObjekat LstTip LblPeriod EdtOd EdtDo LblTolerancija SpnTolerancija IcoTrazi "
     "Qry Ds Brw",
     "OnFormLoad();Trazi();Odaberi()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("KONTROLA", nullptr, kClasses)
