// Every class MAIL hands to stored scripts, made by name as SENDMAIL opens the mail dialog, answers its members
// (its controls included) and methods.
#include "gui/tests/classwalker.h"

using zpv::test::WalkedClass;

namespace {

const WalkedClass kClasses[] = {
    {"TMail",
     "o := TMail():New(SysApp:DeskTop, f, , , , .F.), o:Primalac := \"kupac@primer.rs\", o:Naslov := \"Faktura\", o:Create()",
     "Fajl= Primalac= Naslov= Poruka= TSender LblFrom EdtFrom LblTo EdtTo LblSubject EdtSubject LblAttach EdtAttach BtnAttach Info BtnSend EdtMessage",
     "Init();OnFormLoad();Extract(o:EdtFrom);Open();Send()"},
};

} // namespace

class tst_MailWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_walker.start("MAIL"); }
    void walk_data() { zpv::test::ClassWalker::rows(kClasses); }
    void walk() { m_walker.walk(kClasses); }

private:
    zpv::test::ClassWalker m_walker;
};

QTEST_MAIN(tst_MailWalk)
#include "tst_walk.moc"
