// Every class REPORT hands to stored scripts, made by name as the printing modules open the report
// dialog, answers its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TReportDlg",
     "o := TReportDlg():New(SysApp:DeskTop, f, , , , .F.), o:Vd := \"ARTIKLI\", o:Vid := \"0\", o:Create()",
     "Vd= Vid= InpType Bar Qry Ds Brw lPecat= lPotpis=",
     "Init();OnFormLoad();BarClick(NIL);MnuClick(NIL);MakeParam({{\"a\", 1}});Compose(\"\", \"\", \"\", .F.);Report(\"\", \"\", NIL);Save();Print();Mail()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("REPORT", nullptr, kClasses)
