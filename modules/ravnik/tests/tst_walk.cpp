// Every class RAVNIK hands to stored scripts, made by name as its menu row opens, answers its members (its
// controls included) and methods.
#include "gui/tests/classwalker.h"

using zpv::test::WalkedClass;

namespace {

const WalkedClass kClasses[] = {
    {"TRavnik", "TRavnik():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "LblPretraga EdtPretraga IcoSearch IcoAdd IcoUpd IcoDel IcoConfig StatLine Qry Ds Brw MnuAct",
     "Init();OnFormLoad();EdtPretraga:SetData(\"a\");Search();KeyBrw(0);SetAkcija(\"XX\");Upd();Add();Del()"},
};

} // namespace

class tst_RavnikWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_walker.start("RAVNIK"); }
    void walk_data() { zpv::test::ClassWalker::rows(kClasses); }
    void walk() { m_walker.walk(kClasses); }

private:
    zpv::test::ClassWalker m_walker;
};

QTEST_MAIN(tst_RavnikWalk)
#include "tst_walk.moc"
