// The touch-panel editor on the demo database, opened as its menu row opens it and driven with
// clicks and keys: the demo's groups, walking down the levels, names and articles applied at
// each level and released again, the article list offering each article once.
#include "modules/tavio/tpaneledit.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/gui/placement.h"
#include "platform/testsupport/modaltest.h"

#include "gui/testsupport/windowtest.h"
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::tavio;

namespace {

QStringList listed(TPgTable *ds)
{
    QStringList out;
    for (int r = 1; r <= ds->rowCount(); ++r)
        out << ds->cell(r, 1).text();
    return out;
}

QString record(PositionButton *b)
{
    QStringList parts;
    for (int i = 0; i < b->cargo.size(); ++i) {
        const Value &v = b->cargo.at(i);
        parts << (v.isLogical() ? (v.logical() ? u"T"_qs : u"F"_qs) : v.text());
    }
    return parts.join(u'|');
}

void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->clear();
    edit->insert(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class tst_PanelEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithTheDemoGroups();
    void walkingDownTheLevels();
    void namesAndArticlesAppliedAndReleased();
    void articleOfferedOnce();
    void leavingClosesWithoutWriting();
    void screenshot();

private:
    TPanelEdit *open();
    PositionButton *btn(const char *name) { return m_w->position(QString::fromLatin1(name).left(6), QString::fromLatin1(name).mid(6)); }
    QString text(const char *field) { return m_w->field(field)->text(); }

    test::TestDatabase m_db;
    test::BoxRecorder m_modal;
    TPanelEdit *m_w = nullptr;
};

void tst_PanelEdit::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(test::TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_PanelEdit::init()
{
    m_modal = test::BoxRecorder();
    setModalService(&m_modal);
    m_w = open();
    QVERIFY(m_w);
}

void tst_PanelEdit::cleanup()
{
    test::finishCase(m_modal);
}

TPanelEdit *tst_PanelEdit::open()
{
    const QString lib = test::scalar(u"select lib from meniji where interfejs='TAVIOPANEL'"_qs);
    return test::openByName<TPanelEdit>(lib, u"TAVIOPANEL"_qs, u"TPanelEdit"_qs);
}

void tst_PanelEdit::opensWithTheDemoGroups()
{
    QCOMPARE(m_w->windowTitle(), u"Editor panela"_qs);
    QCOMPARE(m_w->findChildren<PositionButton *>().size(), 45);
    QCOMPARE(btn("BtnHdr11")->text(), u"Pića"_qs);
    QCOMPARE(record(btn("BtnHdr11")), u"11|T|Pića"_qs);
    QCOMPARE(record(btn("BtnHdr13")), u"13|F|"_qs);
    QCOMPARE(record(btn("BtnArt55")), u"55|F||"_qs);
    QCOMPARE(btn("BtnGrp32")->findChild<QLabel *>()->text(), u"32"_qs);
    QCOMPARE(gui::platformPos(btn("BtnGrp35")), QPoint(392, 4));
    QCOMPARE(gui::platformPos(btn("BtnArt11")), QPoint(8, 164));
    QVERIFY(!m_w->field("EdtPretraga")->isEnabled());
    QVERIFY(!m_w->articles()->isEnabled());
    QCOMPARE(open(), m_w);
    QCOMPARE(test::openCount<TPanelEdit>(u"TPanelEdit"_qs), 1);
}

void tst_PanelEdit::walkingDownTheLevels()
{
    // Nothing at a lower level before a stored group is chosen.
    btn("BtnGrp11")->click();
    QCOMPARE(text("InfPanel"), QString());
    btn("BtnHdr13")->click();
    QCOMPARE(text("InfLokacija"), u"KAT=13"_qs);
    QCOMPARE(text("EdtNaziv"), QString());
    btn("BtnGrp11")->click();
    QCOMPARE(text("InfPanel"), u"Kategorija"_qs);

    btn("BtnHdr11")->click();
    QCOMPARE(text("InfPanel"), u"Kategorija"_qs);
    QCOMPARE(text("EdtNaziv"), u"Pića"_qs);
    QCOMPARE(btn("BtnGrp11")->text(), u"Sokovi"_qs);
    QCOMPARE(btn("BtnGrp13")->text(), u"Pivo"_qs);
    btn("BtnGrp11")->click();
    QCOMPARE(text("InfPanel"), u"Grupa"_qs);
    QCOMPARE(text("InfLokacija"), u"KAT=11 GRP=11"_qs);
    const QString apple = test::scalar(u"select artikal from grupa_sif where grupa='11' and kategorija='11' and sifra='11'"_qs);
    QVERIFY(btn("BtnArt11")->text().startsWith(u"Sok od jabuke"_qs));
    QCOMPARE(btn("BtnArt11")->cargo.at(2).text(), apple);

    // A free article position lists every article placed nowhere, with a blank name field.
    btn("BtnArt34")->click();
    QCOMPARE(text("InfPanel"), u"Artikal"_qs);
    QCOMPARE(text("InfLokacija"), u"KAT=11 GRP=11 ART=34"_qs);
    QCOMPARE(text("EdtNaziv"), u" "_qs);
    QVERIFY(!m_w->field("EdtNaziv")->isEnabled());
    QVERIFY(m_w->field("EdtPretraga")->isEnabled());
    QCOMPARE(m_w->articleCursor()->rowCount(),
             test::scalar(u"select count(*) from artikli where sifra not in (select artikal from grupa_sif)"_qs).toInt());
    QVERIFY(!listed(m_w->articleCursor()).contains(apple));

    // A stored position shows its article and keeps it on offer.
    btn("BtnArt11")->click();
    QVERIFY(text("EdtNaziv").startsWith(apple + u" Sok od jabuke"_qs));
    QVERIFY(listed(m_w->articleCursor()).contains(apple));

    // The current group chosen again reloads its categories and drops the lower levels.
    btn("BtnHdr11")->click();
    QCOMPARE(text("InfPanel"), u"Kategorija"_qs);
    QCOMPARE(m_w->cGrp(), QString());
    QCOMPARE(record(btn("BtnArt11")), u"11|F||"_qs);
    QCOMPARE(btn("BtnGrp12")->text(), u"Voda"_qs);

    // A position whose article is gone from the register still counts as taken.
    QVERIFY(exec(u"insert into grupa_sif (grupa, kategorija, sifra, artikal) "
                 u"values ('11', '12', '55', 'ZZZZZZ');"_qs));
    btn("BtnGrp12")->click();
    QCOMPARE(record(btn("BtnArt55")), u"55|T||"_qs);
    QCOMPARE(btn("BtnArt55")->text(), QString());
    QVERIFY(exec(u"delete from grupa_sif where artikal='ZZZZZZ';"_qs));

    // Another group replaces the categories and frees the articles.
    btn("BtnHdr12")->click();
    QCOMPARE(btn("BtnGrp11")->text(), u"Peciva"_qs);
    QCOMPARE(btn("BtnGrp12")->text(), QString());
    QCOMPARE(btn("BtnGrp21")->text(), u"Roštilj"_qs);
    QCOMPARE(record(btn("BtnArt11")), u"11|F||"_qs);
    QCOMPARE(m_w->cGrp(), QString());
}

void tst_PanelEdit::namesAndArticlesAppliedAndReleased()
{
    // A free group is named with Enter, then renamed: one row.
    btn("BtnHdr13")->click();
    type(m_w->field("EdtNaziv"), u"  Deserti "_qs);
    QCOMPARE(test::scalar(u"select naziv from grupa where sifra='13'"_qs), u"Deserti"_qs);
    QCOMPARE(record(btn("BtnHdr13")), u"13|T|Deserti"_qs);
    type(m_w->field("EdtNaziv"), u"Slatko"_qs);
    QCOMPARE(test::scalar(u"select count(*)||naziv from grupa where sifra='13' group by naziv"_qs), u"1Slatko"_qs);
    QCOMPARE(btn("BtnHdr13")->text(), u"Slatko"_qs);

    btn("BtnGrp21")->click();
    type(m_w->field("EdtNaziv"), u"Torte"_qs);
    QCOMPARE(test::scalar(u"select naziv from grupa_kat where grupa='13' and sifra='21'"_qs), u"Torte"_qs);

    // An article found by a search and chosen from the list is placed at once.
    btn("BtnArt34")->click();
    type(m_w->field("EdtPretraga"), u"cokolada"_qs);
    TPgTable *ds = m_w->articleCursor();
    QVERIFY(ds->rowCount() > 0);
    QVERIFY(m_w->articles()->view()->hasFocus());
    const QString code = ds->cell(1, 1).text();
    const QString name = ds->cell(1, 2).text().trimmed();
    QVERIFY(test::clickRow(m_w->articles(), code));
    QTest::keyClick(m_w->articles()->view(), Qt::Key_Return);
    QCOMPARE(test::scalar(u"select artikal from grupa_sif where grupa='13' and kategorija='21' and sifra='34'"_qs), code);
    QCOMPARE(btn("BtnArt34")->text(), name);
    QCOMPARE(record(btn("BtnArt34")), u"34|T|"_qs + code + u'|' + name);

    // Released after the question, then chosen again: the article is on offer again.
    m_modal.answer(1);
    m_w->oslobodiClick();
    QCOMPARE(test::scalar(u"select count(*) from grupa_sif where grupa='13'"_qs), u"1"_qs);
    m_modal.answer(2);
    m_w->oslobodiClick();
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Obrisati Artikal 13:21:34 "_qs + code + u' ' + name + u" ?"_qs,
                                          u"Paznja|Obrisati Artikal 13:21:34 "_qs + code + u' ' + name + u" ?"_qs}));
    QCOMPARE(test::scalar(u"select count(*) from grupa_sif where grupa='13'"_qs), u"0"_qs);
    QTRY_COMPARE(text("EdtNaziv"), u" "_qs);
    QCOMPARE(text("InfLokacija"), u"KAT=13 GRP=21 ART=34"_qs);
    QVERIFY(listed(ds).contains(code));
    m_w->oslobodiClick(); // a free position: nothing asked
    QVERIFY(m_modal.take().isEmpty());

    // Applied with no article chosen: the position is taken with an empty code.
    m_w->primeniClick();
    QCOMPARE(test::scalar(u"select (artikal = '')::text from grupa_sif where grupa='13' and sifra='34'"_qs), u"true"_qs);
    QCOMPARE(record(btn("BtnArt34")), u"34|T||"_qs);

    // The category and the group, each released alone: the rows below stay.
    btn("BtnGrp21")->click();
    m_modal.answer(2);
    m_w->oslobodiClick();
    QCOMPARE(m_modal.take(), QStringList(u"Paznja|Obrisati Grupu 13:21 Torte ?"_qs));
    QCOMPARE(test::scalar(u"select count(*) from grupa_kat where grupa='13'"_qs), u"0"_qs);
    QCOMPARE(test::scalar(u"select count(*) from grupa_sif where grupa='13'"_qs), u"1"_qs);
    // The question names what is stored, not a name typed and not applied.
    btn("BtnHdr13")->click();
    m_w->field("EdtNaziv")->setText(u"Neprimenjeno"_qs);
    m_modal.answer(2);
    m_w->oslobodiClick();
    QCOMPARE(m_modal.take(), QStringList(u"Paznja|Obrisati Kategoriju 13 Slatko ?"_qs));
    QCOMPARE(test::scalar(u"select count(*) from grupa where sifra='13'"_qs), u"0"_qs);
    QTRY_COMPARE(record(btn("BtnHdr13")), u"13|F|"_qs);
    QCOMPARE(text("InfLokacija"), u"KAT=13"_qs);
    QVERIFY(exec(u"delete from grupa_sif where grupa='13';"_qs));
}

// An article placed on one position is offered for no other, unless its exact code is typed.
void tst_PanelEdit::articleOfferedOnce()
{
    const QString apple = test::scalar(u"select artikal from grupa_sif where grupa='11' and kategorija='11' and sifra='11'"_qs);
    btn("BtnHdr11")->click();
    btn("BtnGrp12")->click();
    btn("BtnArt25")->click();
    type(m_w->field("EdtPretraga"), u"Sok od jabuke"_qs);
    QVERIFY(!listed(m_w->articleCursor()).contains(apple));
    type(m_w->field("EdtPretraga"), apple);
    QCOMPARE(listed(m_w->articleCursor()), QStringList(apple));
    type(m_w->field("EdtPretraga"), u"nema takvog artikla"_qs);
    QCOMPARE(m_w->articleCursor()->rowCount(), 0);
    QVERIFY(m_w->field("EdtPretraga")->hasFocus());
    m_w->odaberi(); // an empty list leaves the name field
    QCOMPARE(text("EdtNaziv"), u" "_qs);
    // A quote and wildcards are only text.
    type(m_w->field("EdtPretraga"), u"%' or ''='"_qs);
    QCOMPARE(m_w->articleCursor()->rowCount(), 0);
}

void tst_PanelEdit::leavingClosesWithoutWriting()
{
    btn("BtnHdr14")->click();
    m_w->field("EdtNaziv")->setText(u"Neprimenjeno"_qs);
    QPointer<TPanelEdit> w(m_w);
    qobject_cast<QPushButton *>(gui::memberChild(m_w, u"BtnOdustani"))->click();
    QVERIFY(w); // the close comes after the click has returned
    QTRY_VERIFY(!w || !w->isVisible());
    QCOMPARE(test::scalar(u"select count(*) from grupa where sifra='14'"_qs), u"0"_qs);
}

// The demo's drinks at the article level, into ZPV_SCREENSHOT_DIR when it is set.
void tst_PanelEdit::screenshot()
{
    const QString dir = qEnvironmentVariable("ZPV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("ZPV_SCREENSHOT_DIR is not set");
    btn("BtnHdr11")->click();
    btn("BtnGrp11")->click();
    btn("BtnArt14")->click();
    test::saveScreenshot(m_w, u"tavio-panel"_qs);
}

QTEST_MAIN(tst_PanelEdit)
#include "tst_paneledit.moc"
