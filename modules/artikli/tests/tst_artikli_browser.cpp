// The item windows driven as a user would: the menu's call by name, keys and the mouse; the
// database is checked afterwards.

#include "db/testsupport/testdatabase.h"
#include "gui/testsupport/testsession.h"
#include "db/pgwrite.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/tdialog.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/tbrwselect.h"
#include "gui/ticon.h"
#include "gui/timage.h"
#include "gui2/tdialogedit.h"
#include "modules/artikli/artiklicsv.h"
#include "modules/artikli/itemactions.h"
#include "modules/artikli/tartedit.h"
#include "modules/artikli/tarteditnew.h"
#include "modules/artikli/tartfilter.h"
#include "modules/artikli/tartizbor.h"
#include "platform/testsupport/modaltest.h"
#include "modules/artikli/codebooks.h"
#include "modules/sifarnik/codebookwindow.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"

#include "gui/testsupport/windowtest.h"
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace zpv;
using namespace zpv::artikli;

namespace {

QString textOf(const Value &v)
{
    return v.toDisplayString();
}

QStringList markedCodes(TPgTable &ds)
{
    QStringList codes;
    for (int r = 1; r <= ds.rowCount(); ++r)
        if (ds.cell(r, ds.colPos("sel")).logical())
            codes << ds.cell(r, ds.colPos("id")).toDisplayString();
    return codes;
}

// Types any text, letters outside ASCII too, as key events carrying their character.
void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : 0,
                        Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
}

} // namespace

class TstArtikliBrowser : public QObject
{
    Q_OBJECT

private:
    test::TestDatabase m_db;
    test::BoxRecorder m_modal;
    QTemporaryDir m_dir;
    QPointer<TArtFilter> m_browser;

    // A browser of one catalogue opened as the catalogue list opens it.
    TArtFilter *openBrowser(const QString &maska, const QString &naziv)
    {
        auto *b = new TArtFilter();
        b->maska = maska;
        b->naziv = naziv;
        b->create();
        b->show();
        return b;
    }
    void typeInto(gui::TEditString *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void checkOnly(TArtFilter *b, std::initializer_list<QCheckBox *> boxes)
    {
        const TArtFilter::Filter &f = b->filter();
        for (QCheckBox *c : {f.sifra, f.naziv, f.barkod, f.status, f.proizv, f.org, f.grupa, f.tip, f.tarifa})
            c->setChecked(false);
        for (QCheckBox *c : boxes)
            click(c);
    }
    QStringList column(TPgTable *ds, const QString &name)
    {
        QStringList out;
        const int c = ds->colPos(name);
        for (int r = 1; r <= ds->rowCount(); ++r)
            out << ds->cell(r, c).toDisplayString().trimmed();
        return out;
    }
    static QString printFields(const Value &params)
    {
        QStringList out;
        for (const char16_t *name : {u"ArtShema", u"Trazeno", u"OrgGrp", u"Naziv", u"Sort"})
            out << textOf(member(params, name));
        return out.join(u'|');
    }
    // The print fields the one report dialog open for the item list holds; the dialog is closed.
    QString reportFields()
    {
        QList<QWidget *> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (QLatin1String(w->metaObject()->className()).endsWith(QLatin1String("TReportDlg")) && w->isVisible())
                open << w;
        if (open.size() != 1)
            return QString("%1 report dialogs").arg(open.size());
        const Value dlg = objectValue(qobject_cast<gui::TDialog *>(open.first()));
        QString fields = textOf(member(dlg, u"Vd")) + u'/' + textOf(member(dlg, u"Vid")) + u' ' +
                         printFields(member(dlg, u"InpType"));
        delete open.first();
        return fields;
    }
    // A file of these bytes chosen in the browser's import dialog (the box after it answered).
    void importBytes(TArtFilter *browser, const QByteArray &bytes)
    {
        QVERIFY(test::chooseWrittenFile(m_modal, m_dir.filePath("uvoz.csv"), bytes));
        m_modal.answer(1);
        click(browser->icons().at(5));
    }
    QString exportedFile(const QString &name)
    {
        QString path = m_dir.filePath(name);
        test::chooseFile(m_modal, path);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
        QVERIFY(m_dir.isValid());
        setModalService(&m_modal);
        QCOMPARE(zpv::test::TestSession::as(QStringLiteral("ADMIN")), QString());
    }

    void cleanup()
    {
        QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
        QCOMPARE(m_modal.pending(), 0);
        m_modal.boxes.clear();
    }

    // The menu row calls ARTIKLI by name; the list shows the firm's own catalogues, unticking
    // shows all, and "Odaberi" opens the browser and ends the list.
    void catalogueListOpensBrowser()
    {
        TArtIzbor *seen = nullptr;
        m_modal.act([&](ModalRequest &r) {
            auto *list = qobject_cast<TArtIzbor *>(r.dialog.data());
            QVERIFY(list);
            seen = list;
            QCOMPARE(list->windowTitle(), QString("Lista sifarnika"));
            QStringList own;
            for (int i = 1; i <= list->cursor()->rowCount(); ++i)
                own << list->cursor()->cell(i, 1).toDisplayString();
            QCOMPARE(own, (QStringList{"000001", "000004"})); // the shops' and the service objects'
            click(list->chkSvoji());
            QCOMPARE(list->cursor()->rowCount(), 4); // the closed object's catalogue too
            list->cursor()->goTop();
            QTest::mouseClick(list->btnOk(), Qt::LeftButton);
            m_browser = list->opened();
        });
        const Result<Value> r = callByName("ARTIKLI", "ARTIKLI", {});
        QVERIFY(r.ok());
        QVERIFY(seen);
        QVERIFY(m_browser);
        QCOMPARE(m_browser->windowTitle(),
                 "[000001] " + m_db.scalar("select trim(naziv) from artikli_msk where sifra='000001'"));
        QCOMPARE(m_browser->cursor()->rowCount(), 0);
        QVERIFY(m_browser->display().normal->isChecked());
        QVERIFY(m_browser->display().dekl->isChecked() && !m_browser->display().dekl->isEnabled());
        QVERIFY(m_browser->filter().aktivan->isChecked());
        QCOMPARE(m_browser->groupMenu()->actions().size(), 4); // the inactive group is left out
        m_browser->show();
    }

    void proposals()
    {
        QCOMPARE(TArtIzbor::proposedCode(), QString("000005"));
        // the next after the greatest group code of the catalogue
        QCOMPARE(proposedGroupCode("000001"),
                 m_db.scalar("select lpad((max(sifra::int) + 1)::text, 2, '0') from artikli_org "
                             "where maska='000001'"));
        QCOMPARE(proposedGroupCode("000009"), QString("01"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("where");
        QTest::newRow("accents and case") << "cokol" << "" << "to_ascii(naziv) ilike '%cokol%'";
        QTest::newRow("apostrophe") << "O'Brien" << "" << "naziv like '%O''Brien%'";
        QTest::newRow("percent is plain") << "1,5%" << "" << "naziv like '%1,5\\%%'";
        QTest::newRow("group") << "" << "VAG"
                               << "sifra in (select sifra from artikli_lnk where maska='000001' and grupa='VAG')";
        QTest::newRow("name and group") << "kob" << "VAG"
                                        << "to_ascii(naziv) ilike '%kob%' and sifra in (select sifra from "
                                           "artikli_lnk where maska='000001' and grupa='VAG')";
    }

    void search()
    {
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QString, where);
        QVERIFY(m_browser);
        const TArtFilter::Filter &f = m_browser->filter();
        checkOnly(m_browser, {});
        if (!group.isEmpty()) {
            click(f.grupa);
            f.lstGrupa->setData(Value(group), false);
        }
        if (!name.isEmpty())
            click(f.naziv);
        typeInto(f.edtNaziv, name);
        QTest::keyClick(f.edtNaziv, Qt::Key_Return);
        const int expected = m_db.scalar("select count(*) from artikli where maska='000001' and " + where).toInt();
        QVERIFY(expected > 0 || name.contains(u'%'));
        QCOMPARE(m_browser->cursor()->rowCount(), expected);
        const QStringList codes = column(m_browser->cursor(), "sifra");
        QStringList sorted = codes;
        sorted.sort();
        QCOMPARE(codes, sorted); // in the order of the code users see
        QVERIFY(m_browser->grid()->view()->hasFocus() || m_browser->grid()->hasFocus()
                || m_browser->grid()->isAncestorOf(QApplication::focusWidget()));
    }

    // Space toggles one row, Ctrl+A marks all, Ctrl+D clears, Tab inverts; the cursor stays.
    void marksByKeys()
    {
        checkOnly(m_browser, {m_browser->filter().org});
        m_browser->filter().lstOrg->setData(Value("12"), false);
        QTest::mouseClick(m_browser->filter().icoTrazi, Qt::LeftButton);
        TPgTable *ds = m_browser->cursor();
        QCOMPARE(ds->rowCount(), 56);
        QWidget *view = m_browser->grid()->view();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Down);
        const int row = ds->recNo();
        QCOMPARE(row, 3);
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(markedCodes(*ds).size(), 1);
        QCOMPARE(ds->recNo(), row);
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(markedCodes(*ds).size(), 56);
        QCOMPARE(ds->recNo(), row);
        QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(markedCodes(*ds).size(), 0);
        QTest::keyClick(view, Qt::Key_Space);
        QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(markedCodes(*ds).size(), 55);
        QCOMPARE(ds->recNo(), row);
        // A new search reads every row unmarked.
        QTest::mouseClick(m_browser->filter().icoTrazi, Qt::LeftButton);
        QCOMPARE(markedCodes(*ds).size(), 0);
    }

    // Join and leave a group with the marked rows: items already in a group are passed over.
    void groupActions()
    {
        TPgTable *ds = m_browser->cursor();
        auto *view = m_browser->grid()->view();
        view->setFocus();
        const QModelIndex first = view->model()->index(0, 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
        QCOMPARE(ds->recNo(), 1);
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(view, Qt::Key_Space);
            QTest::keyClick(view, Qt::Key_Down);
        }
        const QStringList marked = markedCodes(*ds);
        QCOMPARE(marked.size(), 4);
        const QString list = "('" + marked.join("','") + "')";
        const int free = m_db.scalar("select count(*) from artikli_lnk where maska='000001' and sifra in " + list)
                                  .toInt();
        const int before = m_db.scalar("select count(*) from artikli_lnk where grupa='NOV'").toInt();
        const int wouldJoin = 4 - m_db.scalar("select count(distinct sifra) from artikli_lnk where maska='000001' "
                                              "and sifra in " + list).toInt();
        Q_UNUSED(free)
        m_modal.answer(1);
        click(m_browser->icons().at(6));
        QCOMPARE(m_browser->pendingGroupAction(), QString("A"));
        QMenu *menu = m_browser->groupMenu();
        QAction *nov = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().startsWith("NOV"))
                nov = a;
        QVERIFY(nov);
        nov->trigger();
        menu->hide();
        QCOMPARE(m_modal.boxes.last(), QString("Obavestenje|Akcija dodavanja iz Grupe uspesno izvedena"));
        QCOMPARE(m_db.scalar("select count(*) from artikli_lnk where grupa='NOV'").toInt(), before + wouldJoin);
        QCOMPARE(markedCodes(*ds), marked); // marks stay
        m_modal.answer(1);
        click(m_browser->icons().at(7));
        nov->trigger();
        menu->hide();
        QCOMPARE(m_modal.boxes.last(), QString("Obavestenje|Akcija uklanjanja iz Grupe uspesno izvedena"));
        QCOMPARE(m_db.scalar("select count(*) from artikli_lnk where maska='000001' and grupa='NOV' and sifra in "
                             + list).toInt(),
                 0);
    }

    // Ctrl+P hands the search's values and a sort of a real column to REPORT, called by name:
    // its dialog opens beside the browser with those parameters.
    void print()
    {
        QWidget *view = m_browser->grid()->view();
        QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(m_modal.boxes.isEmpty(), qPrintable(m_modal.boxes.join(u'\n')));
        const Value p = m_browser->printParams();
        QCOMPARE(textOf(member(p, u"ArtShema")), QString("000001"));
        // The search's values, never its condition text: the ticked group, NIL for the rest.
        QVERIFY(!TType::from(p)->exist(u"Filter"));
        QCOMPARE(member(p, u"Trazeno").logical(), true);
        QCOMPARE(textOf(member(p, u"OrgGrp")), QString("12"));
        for (const char16_t *name : {u"Sifra", u"Naziv", u"Barkod", u"Proizv", u"Grupa", u"Tip", u"Tarifa", u"Status", u"Id"})
            QVERIFY(member(p, name).isNil());
        QCOMPARE(textOf(member(p, u"Sort")), QString("a.orgsifra asc"));
        QCOMPARE(reportFields(), "ARTIKLI/0 " + printFields(p));
        m_browser->grid()->doSort(1, {}); // the heading "Id"
        m_browser->grid()->doSort(1, {});
        click(m_browser->icons().at(8));
        QCOMPARE(textOf(member(m_browser->printParams(), u"Sort")),
                 printSort(m_browser->grid()->getSort()));
        QVERIFY(textOf(member(m_browser->printParams(), u"Sort")).startsWith("a.sifra "));
        QCOMPARE(reportFields(), "ARTIKLI/0 " + printFields(m_browser->printParams()));
    }

    void printSortTable()
    {
        const std::pair<const char *, const char *> cases[] = {
            {"RecId asc", "a.orgsifra asc"}, {"Sifra des", "a.orgsifra desc"}, {"Id asc", "a.sifra asc"},
            {"Id des", "a.sifra desc"},      {"Naziv asc", "a.naziv asc"},      {"Masa des", "a.tez_neto desc"},
            {"Sel asc", "a.orgsifra asc"},   {"x; drop table artikli", "a.orgsifra asc"}};
        for (const auto &[in, out] : cases)
            QCOMPARE(printSort(in), QString(out));
    }

    // Enter adds through the item record dialog, Insert corrects, Delete deletes: refused while
    // stock refers to the item, and then with its side rows.
    void addCorrectDelete()
    {
        // A firm whose VAT status is not known lists no tariff: the list is left unchosen.
        const Value vat = member(globalVariable(u"SysKli"), u"Pdv_Obv");
        setMember(globalVariable(u"SysKli"), u"Pdv_Obv", Value());
        const auto restore =
            qScopeGuard([vat] { setMember(globalVariable(u"SysKli"), u"Pdv_Obv", vat); });
        QWidget *view = m_browser->grid()->view();
        bool focusOnOrg = false;
        m_modal.act([&focusOnOrg](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEditNew *>(r.dialog.data());
            QVERIFY(dlg);
            focusOnOrg = QTest::qWaitFor([dlg] { return QApplication::focusWidget() == dlg->edtOrgTrazi(); }, 2000);
            QTest::keyClicks(dlg->edtOrgTrazi(), "12");
            QTest::keyClick(dlg->edtOrgTrazi(), Qt::Key_Return);
            dlg->edtSifra2()->setFocus();
            dlg->edtSifra2()->selectAll();
            QTest::keyClicks(dlg->edtSifra2(), "9901");
            typeText(dlg->edtNaziv(), "Test Čačak „x“");
            QTest::mouseClick(dlg->btnOk(), Qt::LeftButton);
        });
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(focusOnOrg);
        TPgTable *ds = m_browser->cursor();
        QCOMPARE(ds->rowCount(), 1);
        const QString code = ds->get(Value("id")).toDisplayString();
        QCOMPARE(ds->get(Value("naziv")).toDisplayString().trimmed(), QString("Test Čačak „x“"));
        QCOMPARE(m_db.scalar("select org_grp||'/'||org_sif||'/'||jm||'/'||tip from artikli where maska='000001' and sifra='" + code + "'"),
                 QString("12/9901/Kom/R"));
        // No tariff in this firm's list: the list left unchosen is stored as NULL, never as a
        // blank the integer column refuses; the blank number fields read 0.
        const QString blanks =
            "select coalesce(tarifa::text, 'null')||'/'||tez_bruto||'/'||zap_x_dim from artikli "
            "where maska='000001' and sifra='" +
            code + "'";
        QCOMPARE(m_db.scalar(blanks), QString("null/0.000/0"));
        QCOMPARE(m_db.scalar("select count(*) from artikli_inf where maska='000001' and sifra='" + code + "'"), QString("1"));
        QCOMPARE(m_db.scalar("select count(*) from artikli_pak where maska='000001' and sifra='" + code + "' and pakovanje='JP'"),
                 QString("1"));

        m_modal.act([](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEditNew *>(r.dialog.data());
            QVERIFY(dlg);
            QVERIFY(dlg->windowTitle().endsWith(" : Ispravka"));
            dlg->edtNaziv()->setFocus();
            dlg->edtNaziv()->selectAll();
            QTest::keyClick(dlg->edtNaziv(), Qt::Key_Delete);
            QTest::keyClicks(dlg->edtNaziv(), "Ispravljen; O'Brien");
            QTest::mouseClick(dlg->btnOk(), Qt::LeftButton);
        });
        QTest::keyClick(view, Qt::Key_Insert);
        QCOMPARE(ds->get(Value("naziv")).toDisplayString().trimmed(), QString("Ispravljen; O'Brien"));
        QCOMPARE(m_db.scalar(blanks), QString("null/0.000/0"));

        QVERIFY(m_db.exec("create table if not exists posl2025.lager (kid char(3) not null, magacin char(3) not null, "
                          "sifra char(6) not null)"));
        QVERIFY(m_db.execAsOwner("insert into posl2025.lager (kid, magacin, sifra) values ('001', '002', '" + code + "')"));
        m_modal.answer(2); // "~Da"
        m_modal.answer(1); // the server's refusal
        QTest::keyClick(view, Qt::Key_Delete);
        QVERIFY(m_modal.boxes.at(0).startsWith("Paznja !!!|Obrisati artikal:Ispravljen; O'Brien ?"));
        QVERIFY2(m_modal.boxes.at(1).contains("u upotrebi"), qPrintable(m_modal.boxes.join('\n')));
        QCOMPARE(ds->rowCount(), 1);
        QCOMPARE(m_db.scalar("select count(*) from artikli where maska='000001' and sifra='" + code + "'"), QString("1"));

        QVERIFY(m_db.execAsOwner("delete from posl2025.lager where sifra='" + code + "'"));
        QVERIFY(m_db.exec("insert into artikli_bkd values ('000001', '8601234567895', '" + code + "', 'JP')"));
        m_modal.answer(2);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(ds->rowCount(), 0);
        for (const char *table : {"artikli", "artikli_inf", "artikli_pak", "artikli_bkd"})
            QCOMPARE(m_db.scalar(QString("select count(*) from %1 where maska='000001' and sifra='%2'").arg(table, code)),
                     QString("0"));
    }

    // "Prošireni" opens the three windows along the browser's right edge and fills them for the
    // current row; clearing a box closes its window; "Normal" closes them all.
    void detailWindows()
    {
        checkOnly(m_browser, {m_browser->filter().org});
        m_browser->filter().lstOrg->setData(Value("10"), false);
        QTest::mouseClick(m_browser->filter().icoTrazi, Qt::LeftButton);
        TPgTable *ds = m_browser->cursor();
        QVERIFY(ds->rowCount() > 0);
        ds->goTop();
        const QString first = ds->get(Value("id")).toDisplayString();
        click(m_browser->display().prosiren);
        for (int k = 0; k < 3; ++k)
            QVERIFY(m_browser->detailWindow(k));
        QVERIFY(m_browser->detailWindow(0)->y() < m_browser->detailWindow(2)->y());
        const bool hasPhoto = m_db.scalar("select slika is not null from artikli_inf where maska='000001' and sifra='" + first + "'") == "t";
        QCOMPARE(!m_browser->detailPhoto()->isEmptyPicture(), hasPhoto);
        QCOMPARE(m_browser->detailText(0)->toPlainText(),
                 m_db.scalar("select coalesce(deklaracija,'') from artikli_inf where maska='000001' and sifra='" + first + "'"));
        click(m_browser->display().info);
        QVERIFY(!m_browser->detailWindow(1));
        QVERIFY(m_browser->detailWindow(0));
        click(m_browser->display().normal);
        for (int k = 0; k < 3; ++k)
            QVERIFY(!m_browser->detailWindow(k));
        QVERIFY(!m_browser->display().dekl->isEnabled());
    }

    // Codebooks from the browser's icons: a type in use is not deleted.
    void codebookRefusesUsedType()
    {
        m_modal.act([this](ModalRequest &r) {
            auto *w = qobject_cast<sifarnik::CodebookWindow *>(r.dialog.data());
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QString("Tipovi artikala"));
            w->dataSet().goTop();
            while (!w->dataSet().eof() && w->dataSet().get(Value("sifra")).toDisplayString() != "R")
                w->dataSet().skip();
            m_modal.answer(2);
            m_modal.answer(1);
            w->del();
            w->close();
        });
        click(m_browser->filter().icoTip);
        QCOMPARE(m_modal.boxes.last(), QString("Paznja|Tip artikala je u upotrebi.\r\nBrisanje tipa nije moguce."));
        QCOMPARE(m_db.scalar("select count(*) from artikli_tip where sifra='R'"), QString("1"));
    }

    // The browser's catalogue's organisational groups: the list of that catalogue under its
    // title; a new group takes the server's proposal, is corrected by name and deleted while
    // nothing uses it.
    void organisationalGroupsOfTheCatalogue()
    {
        const QString next = m_db.scalar("select lpad((max(sifra::int) + 1)::text, 2, '0') from "
                                         "artikli_org where maska='000001' and sifra<'99'");
        const auto icon = [](QWidget *w, const char *name) {
            for (auto *i : w->findChildren<gui::TIcon *>())
                if (i->objectName() == QLatin1String(name))
                    return i;
            return static_cast<gui::TIcon *>(nullptr);
        };
        const auto typeName = [](modina2::TDialogEdit *d, int control, const QString &text) {
            auto *name = qobject_cast<QLineEdit *>(d->control(control));
            QVERIFY(name);
            name->setFocus();
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Delete);
            QTest::keyClicks(name, text);
        };
        m_modal.act([&](ModalRequest &r) {
            auto *w = qobject_cast<sifarnik::CodebookWindow *>(r.dialog.data());
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QString("OrgGrpe [000001] Maloprodaja"));
            QCOMPARE(w->dataSet().rowCount(),
                     m_db.scalar("select count(*) from artikli_org where maska='000001'").toInt());
            m_modal.act([&](ModalRequest &e) {
                auto *d = qobject_cast<modina2::TDialogEdit *>(e.dialog.data());
                QVERIFY(d);
                QCOMPARE(d->windowTitle(), QString("Org.Grupa artikala:[UNOS]"));
                QCOMPARE(qobject_cast<QLineEdit *>(d->control(1))->text().trimmed(), next);
                typeName(d, 2, "Sokovi");
                QTest::mouseClick(d->okButton(), Qt::LeftButton);
            });
            QTest::mouseClick(icon(w, "IcoAdd"), Qt::LeftButton);
            QCOMPARE(w->dataSet().get(Value("sifra")).toDisplayString(), next);
            m_modal.act([&](ModalRequest &e) {
                auto *d = qobject_cast<modina2::TDialogEdit *>(e.dialog.data());
                QVERIFY(d);
                QCOMPARE(d->windowTitle(), "Org.Grupa artikala: " + next + " [ISPRAVKA]");
                typeName(d, 1, "Sokovi i voda");
                QTest::mouseClick(d->okButton(), Qt::LeftButton);
            });
            QTest::mouseClick(icon(w, "IcoUpd"), Qt::LeftButton);
            QCOMPARE(
                m_db.scalar("select trim(naziv) from artikli_org where maska='000001' and sifra='" +
                            next + "'"),
                QString("Sokovi i voda"));
            m_modal.answer(2);
            QTest::mouseClick(icon(w, "IcoDel"), Qt::LeftButton);
            w->close();
        });
        click(m_browser->filter().icoOrg);
        QCOMPARE(m_db.scalar("select count(*) from artikli_org where maska='000001' and sifra='" +
                             next + "'"),
                 QString("0"));
    }

    // Export, then import into another catalogue: every value comes back, Serbian letters,
    // quotes and semicolons too.
    void csvRoundTrip()
    {
        QVERIFY(m_db.exec("insert into artikli_msk (sifra, naziv) values ('000007', 'Uvoz')"));
        QVERIFY(m_db.exec("insert into artikli (maska, orgsifra, naziv, barkod, jm, tarifa, tip, proizvodjac, tez_bruto, "
                          "tez_neto, zap_x_dim, zap_y_dim, zap_z_dim, zap_vred, status, aktivan) values "
                          "('000002', '220001', 'Sok; jabuka \"Extra\"', '8600000000011', 'l', 2, 'R', '00001', 1.25, "
                          "1.2, 10, 20, 30, 6000, true, false),"
                          "('000002', '220002', 'O''Brien čaša ćevap đak Žuč', '', 'Kom', 0, 'P', '', 0, 0.001, 0, 0, "
                          "0, 0, false, true)"));
        QPointer<TArtFilter> from = openBrowser("000002", "Veleprodaja");
        QTest::mouseClick(from->filter().icoTrazi, Qt::LeftButton);
        QCOMPARE(from->cursor()->rowCount(), 62);
        QTest::keyClick(from->grid()->view(), Qt::Key_A, Qt::ControlModifier);
        const QString path = exportedFile("izvoz"); // no extension: ".csv" is added
        m_modal.answer(1); // values holding ";" are written quoted
        m_modal.answer(1);
        click(from->icons().at(4));
        QCOMPARE(m_modal.boxes.last(), QString("Obavestenje|Artikli uspesno izvezeni"));
        QVERIFY(m_modal.boxes.at(0).startsWith("Upozorenje|"));
        QFile file(path + ".csv");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("sifra;orgsifra;naziv;barkod;jm;tarifa;tez_bruto;tez_neto;zap_x_dim;zap_y_dim;"
                                 "zap_z_dim;zap_vred;proizvodjac;tip;status;aktivan\r\n"));
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count("\r\n"), 63);
        QVERIFY(bytes.contains(";1.25;1.2;10;20;30;6000;00001;R;True;False\r\n"));

        QPointer<TArtFilter> to = openBrowser("000007", "Uvoz");
        test::chooseFile(m_modal, path + ".csv");
        m_modal.answer(1);
        click(to->icons().at(5));
        QCOMPARE(m_modal.boxes.last(), QString("Obavestenje|Artikli uspesno uvezeni"));
        const QString columns = "sifra, orgsifra, org_grp, org_sif, naziv, barkod, jm, tarifa, "
                                "tez_bruto, tez_neto, zap_x_dim, "
                                "zap_y_dim, zap_z_dim, zap_vred, proizvodjac, tip, status, aktivan";
        QCOMPARE(m_db.scalar("select count(*) from artikli where maska='000007'"), QString("62"));
        for (const auto &[a, b] : {std::pair{"000002", "000007"}, std::pair{"000007", "000002"}})
            QCOMPARE(m_db.scalar(QString("select count(*) from (select %1 from artikli where maska='%2' except "
                                         "select %1 from artikli where maska='%3') x").arg(columns, a, b)),
                     QString("0"));
        // The same file again: the codes are taken, nothing more is written.
        test::chooseFile(m_modal, path + ".csv");
        m_modal.answer(1);
        click(to->icons().at(5));
        QVERIFY(m_modal.boxes.last().startsWith("GReska|Greska pri uvozu artikala"));
        QCOMPARE(m_db.scalar("select count(*) from artikli where maska='000007'"), QString("62"));
        delete from;
        delete to;
    }

    void badFileImportsNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("named");
        const QByteArray head = "orgsifra;naziv;tez_bruto;status\r\n";
        QTest::newRow("not a number") << head + "230001;Dobar;1.5;True\r\n230002;Los;abc;True\r\n" << "Red 3, kolona tez_bruto";
        QTest::newRow("extra field") << head + "230001;Dobar;1;True\r\n230002;Sa;tackom;1;True\r\n" << "Red 3: 5 polja umesto 4";
        QTest::newRow("empty text as a number") << head + "230001;Dobar;\"\";True\r\n" << "Red 2, kolona tez_bruto";
        QTest::newRow("logical") << head + "230001;Dobar;1;Da\r\n" << "Red 2, kolona status";
        QTest::newRow("unknown column") << QByteArray("orgsifra;naziv;\"x\"\"); drop table artikli;--\"\r\n230001;A;B\r\n")
                                        << "Red 1: nepoznata kolona";
        QTest::newRow("unclosed quote") << head + "230001;\"Dobar;1;True\r\n" << "Red 2: navodnici nisu zatvoreni";
        QTest::newRow("refused by the server") << head + "230001;Prvi;1;True\r\n230001;Isti kod;1;True\r\n"
                                               << "artikli_orgsifra_jedinstvena";
    }

    void badFileImportsNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, named);
        const QString before = m_db.scalar("select count(*) from artikli");
        importBytes(m_browser, file);
        QVERIFY(m_modal.boxes.last().startsWith("GReska|Greska pri uvozu artikala"));
        QVERIFY2(m_modal.boxes.last().contains(named), qPrintable(m_modal.boxes.last()));
        QCOMPARE(m_db.scalar("select count(*) from artikli"), before);
    }

    // Texts the rows' transfer format treats specially (the escape character, its word for no
    // value, a tab) arrive as written; an empty text stays a text and a missing one no value;
    // a file without codes is numbered in its order after the catalogue's greatest code.
    void importKeepsTextsAndNumbers()
    {
        QVERIFY(m_db.exec("insert into artikli_msk (sifra, naziv) values ('000009', 'Znakovi')"));
        QPointer<TArtFilter> to = openBrowser("000009", "Znakovi");
        const auto import = [&](const QByteArray &bytes) {
            importBytes(to, bytes);
            QCOMPARE(m_modal.boxes.last(), QString("Obavestenje|Artikli uspesno uvezeni"));
        };
        import("orgsifra;naziv;barkod;jm\r\n"
               "250001;C:\\novi\\t \\\\ kraj;\\N;Kom\r\n"
               "250002;\"Tab\tunutra\";\"\";Kom\r\n"
               "250003;Bez barkoda;;Kom\r\n");
        import("orgsifra;naziv;jm\r\n250004;Drugi uvoz;Kom\r\n");
        QCOMPARE(
            m_db.scalar(
                "select string_agg(sifra || '|' || naziv || '|' || coalesce(barkod, '<null>'), '/' "
                "order by sifra) from artikli where maska='000009'"),
            QString(
                "000001|C:\\novi\\t \\\\ kraj|\\N/000002|Tab\tunutra|/000003|Bez barkoda|<null>/"
                "000004|Drugi uvoz|<null>"));
        delete to;
        QVERIFY(m_db.exec(
            "delete from artikli_msk where sifra='000009'")); // the next tests count catalogues
    }

    void exportFailureIsReported()
    {
        TPgTable *ds = m_browser->cursor();
        QVERIFY(ds->rowCount() > 0);
        QTest::keyClick(m_browser->grid()->view(), Qt::Key_A, Qt::ControlModifier);
        test::chooseFile(m_modal, m_dir.filePath("nema/ovde.csv"));
        m_modal.answer(1);
        click(m_browser->icons().at(4));
        QVERIFY(m_modal.boxes.last().startsWith("Greška|Greska pri izvozu artikala"));
    }

    // A catalogue goes with its items and groups, unless stock refers to one of them.
    void catalogueDelete()
    {
        QVERIFY(m_db.exec("insert into artikli_org (maska, sifra, naziv) values ('000007', '22', 'X')"));
        QVERIFY(m_db.execAsOwner("insert into posl2025.lager (kid, magacin, sifra) select '002', '001', min(sifra) "
                          "from artikli where maska='000007'"));
        const QString kept = m_db.scalar("select coalesce(maska, '') from magacini where klijent='002' and sifra='001'");
        QVERIFY(m_db.exec("update magacini set maska='000007' where klijent='002' and sifra='001'"));
        TArtIzbor list;
        list.create();
        click(list.chkSvoji());
        TPgTable *ds = list.cursor();
        ds->goTop();
        while (!ds->eof() && ds->get(Value("sifra")).toDisplayString() != "000007")
            ds->skip();
        QVERIFY(!ds->eof());
        m_modal.answer(2);
        m_modal.answer(1);
        list.del();
        QCOMPARE(m_db.scalar("select count(*) from artikli where maska='000007'"), QString("62"));
        QVERIFY(m_db.execAsOwner("delete from posl2025.lager"));
        // Still refused while an object uses the catalogue.
        m_modal.answer(2);
        m_modal.answer(1);
        list.del();
        QVERIFY2(m_modal.boxes.last().contains("koristi objekat 002/001"), qPrintable(m_modal.boxes.last()));
        QCOMPARE(m_db.scalar("select count(*) from artikli where maska='000007'"), QString("62"));
        QVERIFY(m_db.exec("update magacini set maska=nullif('" + kept + "', '') where klijent='002' and sifra='001'"));
        m_modal.answer(2);
        list.del();
        QCOMPARE(m_db.scalar("select count(*) from artikli where maska='000007'"), QString("0"));
        QCOMPARE(m_db.scalar("select count(*) from artikli_org where maska='000007'"), QString("0"));
        QCOMPARE(m_db.scalar("select count(*) from artikli_msk where sifra='000007'"), QString("0"));
    }

    // Adding a catalogue proposes the next code, turns the firm filter off so the new row shows,
    // and appends it; correcting changes its name.
    void catalogueAddAndCorrect()
    {
        TArtIzbor list;
        list.create();
        QVERIFY(list.chkSvoji()->isChecked());
        m_modal.act([](ModalRequest &r) {
            auto *d = qobject_cast<modina2::TDialogEdit *>(r.dialog.data());
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("Sifarnik artikala:[UNOS]"));
            auto *code = qobject_cast<QLineEdit *>(d->control(1));
            QVERIFY(code);
            QCOMPARE(code->text().trimmed(), QString("000005"));
            auto *name = qobject_cast<QLineEdit *>(d->control(2));
            QVERIFY(name);
            name->setFocus();
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Delete);
            QTest::keyClicks(name, "Ugostiteljstvo");
            typeText(name, " „Đak“");
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(list.findChildren<gui::TIcon *>().at(0), Qt::LeftButton);
        QVERIFY(!list.chkSvoji()->isChecked());
        QCOMPARE(list.cursor()->get(Value("sifra")).toDisplayString(), QString("000005"));
        QCOMPARE(m_db.scalar("select trim(naziv) from artikli_msk where sifra='000005'"), QString("Ugostiteljstvo „Đak“"));
        m_modal.act([](ModalRequest &r) {
            auto *d = qobject_cast<modina2::TDialogEdit *>(r.dialog.data());
            QVERIFY(d);
            auto *name = qobject_cast<QLineEdit *>(d->control(1));
            QVERIFY(name);
            name->setFocus();
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Delete);
            QTest::keyClicks(name, "Kafana");
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(list.findChildren<gui::TIcon *>().at(1), Qt::LeftButton);
        QCOMPARE(m_db.scalar("select trim(naziv) from artikli_msk where sifra='000005'"), QString("Kafana"));
        m_modal.answer(2);
        QTest::mouseClick(list.findChildren<gui::TIcon *>().at(2), Qt::LeftButton);
        QCOMPARE(m_db.scalar("select count(*) from artikli_msk where sifra='000005'"), QString("0"));
    }

    // Another workstation saves a catalogue while the dialog shows its proposal: the dialog's row,
    // the proposal left as it was, takes the server's next code instead of being refused.
    void catalogueProposalTakenMeanwhile()
    {
        TArtIzbor list;
        list.create();
        const auto other = m_db.connectAgain();
        QString proposed;
        m_modal.act([&](ModalRequest &r) {
            auto *d = qobject_cast<modina2::TDialogEdit *>(r.dialog.data());
            QVERIFY(d);
            auto *code = qobject_cast<QLineEdit *>(d->control(1));
            auto *name = qobject_cast<QLineEdit *>(d->control(2));
            QVERIFY(code && name);
            proposed = code->text().trimmed();
            name->setFocus();
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Delete);
            QTest::keyClicks(name, "Pekara");
            QVERIFY(other->exec("insert into artikli_msk (sifra, naziv) values ('', 'Drugi');").ok);
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(list.findChildren<gui::TIcon *>().at(0), Qt::LeftButton);
        QCOMPARE(proposed, QString("000005"));
        QCOMPARE(m_db.scalar("select trim(naziv) from artikli_msk where sifra='000005'"),
                 QString("Drugi"));
        QCOMPARE(m_db.scalar("select trim(naziv) from artikli_msk where sifra='000006'"),
                 QString("Pekara"));
        QCOMPARE(list.cursor()->get(Value("sifra")).toDisplayString(), QString("000006"));
        QVERIFY(m_db.exec("delete from artikli_msk where sifra in ('000005', '000006')"));
    }

    // The producer look-up: a pick writes the partner's code and shows its tax number and name;
    // an empty field clears it. The options dialog of the other half is not here yet: said so.
    void producerAndOptions()
    {
        const TArtFilter::Filter &f = m_browser->filter();
        m_browser->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_browser));
        typeInto(f.edtProizv, "Alfa");
        m_modal.act([](ModalRequest &r) {
            auto *popup = qobject_cast<TBrwSelect *>(r.dialog.data());
            QVERIFY(popup);
            QTest::keyClick(popup->view(), Qt::Key_Return);
        });
        click(f.icoProiz);
        QCOMPARE(f.edtProizv->text().trimmed(), QString("00001"));
        QCOMPARE(f.infProizv->text(), QString("101000018 Alfa d.o.o."));
        checkOnly(m_browser, {f.proizv});
        QTest::mouseClick(f.icoTrazi, Qt::LeftButton);
        QCOMPARE(m_browser->cursor()->rowCount(),
                 m_db.scalar("select count(*) from artikli where maska='000001' and proizvodjac='00001'").toInt());
        QVERIFY(m_browser->pPartner("   "));
        QVERIFY(f.infProizv->text().isEmpty());
        // The options icon opens the item's options dialog.
        bool options = false;
        m_modal.act([&options](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEdit *>(r.dialog.data());
            options = dlg != nullptr;
            if (auto *w = qobject_cast<QWidget *>(r.dialog.data()))
                w->close();
        });
        click(m_browser->icons().at(3));
        QVERIFY(options);
    }

    // The record-edit entry by name: a cancelled add is NIL; a mode other than exactly "I"
    // corrects, with the focus on the name.
    void artikliEditByName()
    {
        m_modal.act([](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEditNew *>(r.dialog.data());
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QString("Unos"));
            QTest::mouseClick(dlg->btnCancel(), Qt::LeftButton);
        });
        const Value none[] = {Value(), Value(), Value("I"), Value("000001")};
        const Result<Value> cancelled = callByName("ARTIKLI", "ARTIKLIEDIT", none);
        QVERIFY(cancelled.ok());
        QVERIFY(cancelled->isNil());
        // The dialog is closed before anything is compared, so a failure never leaves it running.
        bool focusOnName = false;
        QString title;
        m_modal.act([&focusOnName, &title](ModalRequest &r) {
            auto *dlg = qobject_cast<TArtEditNew *>(r.dialog.data());
            QVERIFY(dlg);
            title = dlg->windowTitle();
            focusOnName = QTest::qWaitFor([dlg] { return QApplication::focusWidget() == dlg->edtNaziv(); }, 2000);
            QTest::mouseClick(dlg->btnOk(), Qt::LeftButton);
        });
        const Value correct[] = {Value(), Value(), Value("i"), Value("000001"), Value("000001")};
        const Result<Value> code = callByName("ARTIKLI", "ARTIKLIEDIT", correct);
        QCOMPARE(title, m_db.scalar("select '['||trim(org_grp)||'.'||trim(org_sif)||'] '||trim(naziv) from artikli "
                                    "where maska='000001' and sifra='000001'") + " : Ispravka");
        QVERIFY(focusOnName);
        QCOMPARE(textOf(*code), QString("000001"));
    }

    // The class functions give the windows to stored scripts, which reach them by name.
    void classFunctionsByName()
    {
        const std::pair<const char *, const char *> classes[] = {
            {"TARTIZBOR", "TArtIzbor"},     {"TARTFILTER", "TArtFilter"},   {"TARTEDITNEW", "TArtEditNew"},
            {"TARTIKLIORG", "TArtikliOrg"}, {"TARTIKLIGRP", "TArtikliGrp"}, {"TARTIKLITIP", "TArtikliTip"}};
        for (const auto &[function, name] : classes) {
            const Result<Value> cls = callByName("ARTIKLI", QString::fromLatin1(function), {});
            QVERIFY(cls.ok());
            const Value noOwner[] = {Value(), Value()};
            const Value w = zpv::callMethod(*cls, u"New", noOwner);
            QVERIFY2(w.isObject(), function);
            QCOMPARE(w.object()->className(), QString(name));
            if (QByteArray(function) == "TARTIKLITIP") {
                zpv::callMethod(w, u"Create");
                QCOMPARE(zpv::callMethod(member(w, u"Ds"), u"RowCount").toInt(), 6);
            }
            zpv::callMethod(w, u"Destroy");
        }
    }

    // Every demo barcode has its EAN-13 check digit.
    void demoBarcodesAreValid()
    {
        QCOMPARE(m_db.scalar("select count(*) from artikli_bkd b where length(trim(b.barkod)) = 13 and "
                             "(10 - (select sum(substr(b.barkod, i, 1)::int * case when i % 2 = 0 then 3 else 1 end) "
                             "from generate_series(1, 12) i) % 10) % 10 <> substr(b.barkod, 13, 1)::int"),
                 QString("0"));
        QVERIFY(m_db.scalar("select count(*) from artikli_bkd").toInt() > 300);
    }

    // The browser with the demo catalogue, for the eye: saved when ZPV_SCREENSHOT_DIR names a
    // folder.
    void screenshot()
    {
        if (qEnvironmentVariableIsEmpty("ZPV_SCREENSHOT_DIR"))
            QSKIP("ZPV_SCREENSHOT_DIR names no folder");
        TArtFilter *b = openBrowser("000001", "Maloprodaja");
        click(b->filter().status);
        QTest::mouseClick(b->filter().icoTrazi, Qt::LeftButton);
        QWidget *view = b->grid()->view();
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(view, Qt::Key_Space);
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Down);
        }
        click(b->display().prosiren);
        QApplication::processEvents();
        test::saveScreenshot(b, QStringLiteral("artikli_browser"));
        test::saveScreenshot(b->detailWindow(2), QStringLiteral("artikli_foto"));
        test::saveScreenshot(b->detailWindow(0), QStringLiteral("artikli_deklaracija"));
        delete b;
    }

    void cleanupTestCase()
    {
        delete m_browser.data();
        setModalService(nullptr);
    }
};

QTEST_MAIN(TstArtikliBrowser)
#include "tst_artikli_browser.moc"
