// Every class SREDSTVA hands to stored scripts, made by name as its menu rows open, answers its members (its
// controls included) and methods.
#include "gui/tests/classwalker.h"

using zpv::test::WalkedClass;

namespace {

const WalkedClass kClasses[] = {
    {"TSredstva", "TSredstva():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "LblPretraga EdtPretraga IcoSearch IcoAdd IcoUpd IcoDel IcoConfig StatLine Qry Ds Brw MnuAct",
     "Init();OnFormLoad();EdtPretraga:SetData(\"a\");Search();KeyBrw(0);SetAkcija(\"XX\");Upd();Add();Del()"},
    {"TSredstvaGrp", "TSredstvaGrp():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "LblPretraga EdtPretraga IcoSearch IcoAdd IcoUpd IcoDel StatLine Qry Ds Brw",
     "Init();OnFormLoad();EdtPretraga:SetData(\"a\");Search();KeyBrw(0);SetAkcija(\"XX\");Upd();Add();Del()"},
    {"TSredstvaPor", "TSredstvaPor():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "LblPretraga EdtPretraga IcoSearch IcoAdd IcoUpd IcoDel StatLine Qry Ds Brw",
     "Init();OnFormLoad();EdtPretraga:SetData(\"a\");Search();KeyBrw(0);SetAkcija(\"XX\");Upd();Add();Del()"},
};

} // namespace

class tst_SredstvaWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_walker.start("SREDSTVA"); }
    void walk_data() { zpv::test::ClassWalker::rows(kClasses); }
    void walk() { m_walker.walk(kClasses); }

private:
    zpv::test::ClassWalker m_walker;
};

QTEST_MAIN(tst_SredstvaWalk)
#include "tst_walk.moc"
