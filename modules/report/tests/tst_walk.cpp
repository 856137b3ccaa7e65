// Every class REPORT hands to stored scripts, made by name as the printing modules open the report dialog, answers its members
// (its controls included) and methods.
#include "gui/tests/classwalker.h"

using zpv::test::WalkedClass;

namespace {

const WalkedClass kClasses[] = {
    {"TReportDlg",
     "o := TReportDlg():New(SysApp:DeskTop, f, , , , .F.), o:Vd := \"ARTIKLI\", o:Vid := \"0\", o:Create()",
     "Vd= Vid= InpType Bar Qry Ds Brw lPecat= lPotpis=",
     "Init();OnFormLoad();BarClick(NIL);MnuClick(NIL);MakeParam({{\"a\", 1}});Compose(\"\", \"\", \"\", .F.);Report(\"\", \"\", NIL);Save();Print();Mail()"},
};

} // namespace

class tst_ReportWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_walker.start("REPORT"); }
    void walk_data() { zpv::test::ClassWalker::rows(kClasses); }
    void walk() { m_walker.walk(kClasses); }

private:
    zpv::test::ClassWalker m_walker;
};

QTEST_MAIN(tst_ReportWalk)
#include "tst_walk.moc"
