// Every class DABOR hands to stored scripts, made by name as the public-revenue window opens, answers its members (its
// controls included) and methods.
#include "gui/tests/classwalker.h"

using zpv::test::WalkedClass;

namespace {

const WalkedClass kClasses[] = {
    {"TDabor", "TDabor():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "LblPretraga EdtPretraga IcoSearch IcoAdd IcoUpd IcoDel IcoConfig StatLine Qry Ds Brw MnuAct",
     "Init();OnFormLoad();EdtPretraga:SetData(\"a\");Search();KeyBrw(0);SetAkcija(\"XX\");Upd();Add();Del()"},
    {"TDaborTr", "o := TDaborTr():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Sifra := \"1\", o:InpParam:Naziv := \"x\", o:Create()",
     "InpParam IcoAdd IcoUpd IcoDel StatLine Ds Qry Brw",
     "Init();OnFormLoad();Upd();Add();Del()"},
};

} // namespace

class tst_DaborWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_walker.start("DABOR"); }
    void walk_data() { zpv::test::ClassWalker::rows(kClasses); }
    void walk() { m_walker.walk(kClasses); }

private:
    zpv::test::ClassWalker m_walker;
};

QTEST_MAIN(tst_DaborWalk)
#include "tst_walk.moc"
