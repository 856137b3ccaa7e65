// The menu editor against the demo menu: rows added before, into and after, corrected, moved,
// removed and the whole tree written back with the groups' rights; the preview is the main
// window's menu.

#include "bezbednosttest.h"

#include "modules/bezbednost/tmeniji.h"
#include "modules/bezbednost/tmenijiedit.h"

#include "app/testsupport/programwindows.h"
#include "gui/arkon/ttype.h"
#include "gui/teditstring.h"
#include "platform/functionregistry.h"
#include "platform/settingsstore.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace zpv;
using namespace zpv::bezbednost;
using zpv::test::rows;
using zpv::test::TestSession;

class tst_MenuEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void openedByNameShowsTheStoredTree();
    void refusedWritesAreShown_data();
    void refusedWritesAreShown();
    void itemDialogOffersWhatFits_data();
    void itemDialogOffersWhatFits();
    void addBeforeIntoAndAfter();
    void libraryCallsAreChecked();
    void correctMoveAndRemove();
    void failedRewriteLeavesEverything();
    void rewriteNumbersTheTreeAndMovesRights();
    void previewIsTheMainWindowsMenu();

private:
    QTreeWidgetItem *find(const QString &caption);
    // Adds a row through the item dialog: from the icon (at the selected item) or from the
    // popup menu (at the item last right-clicked).
    void addRow(const QString &position, const QString &kind, const QString &name, bool fromPopup = false);

    test::TestDatabase m_db;
    ScriptedModalService m_modal;
    std::unique_ptr<SettingsStore> m_settings = makeMemorySettingsStore();
    QPointer<TMeniji> m_editor;
};

void tst_MenuEditor::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    // A menu of its own: the demo's first two menus and the administration menu, with the
    // administrators' rights and the limited group's.
    QVERIFY(m_db.connection()->exec(QStringLiteral(
        "delete from korisnik_grupa_meni; delete from meniji;"
        "insert into meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista, status) values"
        " (1, '~Program', 0, 1, 'M', '', '', '', true),"
        " (11, 'Kalkulator', 1, 1, 'B', '', 'KALKULATOR()', '', true),"
        " (12, '', 1, 2, 'S', '', '', '', true),"
        " (13, 'Odjava', 1, 3, 'B', '', 'SysApp:App:Izlaz()', '', true),"
        " (2, '~Pomoć', 0, 2, 'M', '', '', '', true),"
        " (21, 'O programu', 2, 1, 'B', '', 'MYMSGBOX(NIL, 150, \"ZPV\")', '', true),"
        " (600, '~Administracija', 0, 80, 'M', '', '', '', true),"
        " (601, 'Korisnici i grupe', 600, 1, 'D', 'BEZBEDNOST', 'BEZBEDNOST', '', true),"
        " (602, 'Meniji', 600, 2, 'D', 'BEZBEDNOST', 'MENIJI', '', true);"
        "insert into korisnik_grupa_meni (grupa, meni, status) values"
        " ('001', 600, true), ('001', 601, true), ('001', 602, true), ('002', 2, false), ('002', 600, false);"
        "select funkcije.meniji_sifra_posle();")).ok);
    setSettingsStore(m_settings.get());
    setModalService(&m_modal);
}

void tst_MenuEditor::init()
{
    m_modal = ScriptedModalService();
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    if (!m_editor) {
        QVERIFY(callByName(QStringLiteral("BEZBEDNOST"), QStringLiteral("MENIJI"), {}));
        m_editor = test::topLevel<TMeniji>();
    }
    QVERIFY(m_editor);
}

void tst_MenuEditor::cleanup()
{
    QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
    QCOMPARE(m_modal.pending(), 0);
}

QTreeWidgetItem *tst_MenuEditor::find(const QString &caption)
{
    const auto found = m_editor->tree()->findItems(caption, Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void tst_MenuEditor::addRow(const QString &position, const QString &kind, const QString &name, bool fromPopup)
{
    m_modal.act([=](ModalRequest &r) {
        auto *dlg = qobject_cast<TMenijiEdit *>(r.dialog.data());
        QVERIFY(dlg);
        QRadioButton *pos = position == u"S" ? dlg->beforeButton() : position == u"U" ? dlg->intoButton()
                                                                                      : dlg->afterButton();
        QTest::mouseClick(pos, Qt::LeftButton);
        QTest::mouseClick(dlg->kindButton(kind), Qt::LeftButton);
        QTest::keyClicks(dlg->nameField(), name);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    if (fromPopup)
        m_editor->setAkcija(QStringLiteral("U"));
    else
        m_editor->btnAkcija(QStringLiteral("U"));
}

void tst_MenuEditor::openedByNameShowsTheStoredTree()
{
    QCOMPARE(m_editor->windowTitle(), QStringLiteral("Meniji"));
    QTreeWidget *tree = m_editor->tree();
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(0)->text(0).trimmed(), QStringLiteral("~Program"));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 3);
    QCOMPARE(tree->topLevelItem(0)->child(1)->text(0), QString(30, u'-'));
    QCOMPARE(tree->topLevelItem(2)->child(0)->text(0).trimmed(), QStringLiteral("Korisnici i grupe"));
    const TType *rec = TType::from(m_editor->record(tree->topLevelItem(2)));
    QCOMPARE(rec->get(u"Stara").toInt(), 600);
    tree->expandAll();
    tree->setCurrentItem(find(QStringLiteral("Korisnici i grupe")));
    test::saveScreenshot(m_editor, QStringLiteral("meniji"));
}

// The server's refusal and a row deleted meanwhile are shown; the tree and the table stay.
void tst_MenuEditor::refusedWritesAreShown_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("repair");
    QTest::addColumn<QString>("shown");
    const QString trigger = QStringLiteral(
        "create function public.kvar() returns trigger language plpgsql as $$ begin "
        "raise exception 'kvar u meniju'; end $$; create trigger kvar before insert or update on root.meniji "
        "for each row execute function public.kvar();");
    const QString untrigger = QStringLiteral("drop trigger kvar on root.meniji; drop function public.kvar();");
    QTest::newRow("insert refused") << "U" << trigger << untrigger << "Neuspeo pokusaj unosa menija.\r\nkvar u meniju";
    QTest::newRow("correction refused") << "I" << trigger << untrigger << "Neuspeo pokusaj ispravke menija.\r\nkvar u meniju";
    QTest::newRow("correction of a row deleted meanwhile")
        << "I" << "delete from root.meniji where sifra=21;"
        << "insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista, status) "
           "values (21, 'O programu', 2, 1, 'B', '', 'MYMSGBOX(NIL, 150, \"ZPV\")', '', true);"
        << "Neuspeo pokusaj ispravke menija.\r\nZapis više ne postoji.";
}

void tst_MenuEditor::refusedWritesAreShown()
{
    QFETCH(QString, action);
    QFETCH(QString, fault);
    QFETCH(QString, repair);
    QFETCH(QString, shown);
    QTreeWidget *tree = m_editor->tree();
    QTreeWidgetItem *about = find(QStringLiteral("O programu"));
    QVERIFY(about);
    tree->setCurrentItem(about);
    const int children = about->parent()->childCount();
    const QString before = rows(QStringLiteral("select count(*)||'/'||max(sifra) from meniji;"));
    const auto admin = m_db.connectAsSuperuser();
    QVERIFY(admin && admin->exec(fault).ok);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = qobject_cast<TMenijiEdit *>(r.dialog.data());
        QVERIFY(dlg);
        dlg->nameField()->clear();
        QTest::keyClicks(dlg->nameField(), QStringLiteral("Odbijeno"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    m_modal.answer(1);
    m_editor->btnAkcija(action);
    QVERIFY(admin->exec(repair).ok);
    QVERIFY2(test::messages(m_modal).last().startsWith(shown), qPrintable(test::messages(m_modal).last()));
    QCOMPARE(about->text(0).trimmed(), QStringLiteral("O programu"));
    QCOMPARE(about->parent()->childCount(), children);
    QCOMPARE(rows(QStringLiteral("select count(*)||'/'||max(sifra) from meniji;")), before);
    QCOMPARE(rows(QStringLiteral("select count(*) from meniji where naziv='Odbijeno';")),
             QStringLiteral("0"));
}

// What the item dialog offers beside each kind of current row.
void tst_MenuEditor::itemDialogOffersWhatFits_data()
{
    QTest::addColumn<int>("sifra");
    QTest::addColumn<QString>("enabled"); // before, into, after, separator
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("title");
    QTest::newRow("no current row") << 0 << "0100" << "U" << "[ 0 => 0 ] Tip:M Podmeni:NE Aktivan:DA\r\nGlavni meni";
    QTest::newRow("bar item") << 1 << "1110" << "U" << "[ 0 => 1 ] Tip:M Podmeni:DA Aktivan:DA\r\n~Program";
    QTest::newRow("expression in a submenu") << 11 << "1011" << "S" << "[ 1 => 11 ] Tip:B Podmeni:NE Aktivan:DA\r\nKalkulator";
}

void tst_MenuEditor::itemDialogOffersWhatFits()
{
    QFETCH(int, sifra);
    QFETCH(QString, enabled);
    QFETCH(QString, position);
    QFETCH(QString, title);
    const Value row = sifra ? test::firstRow(QStringLiteral(
                                  "select m.*, exists (select 1 from meniji c where c.pripada=m.sifra) as submeni "
                                  "from meniji m where sifra=%1;").arg(sifra))
                            : Value();
    TMenijiEdit dlg(nullptr, QStringLiteral("Unos menija"), QStringLiteral("U"), row);
    QString flags;
    for (QWidget *w : {static_cast<QWidget *>(dlg.beforeButton()), static_cast<QWidget *>(dlg.intoButton()),
                       static_cast<QWidget *>(dlg.afterButton()), static_cast<QWidget *>(dlg.kindButton("S"))})
        flags += w->isEnabled() ? u'1' : u'0';
    QCOMPARE(flags, enabled);
    QCOMPARE(dlg.pozicija(), position);
    QCOMPARE(dlg.vrsta(), QStringLiteral("M"));
    QCOMPARE(dlg.titleLabel()->text(), title);
    QVERIFY(dlg.activeBox()->isChecked());
    if (sifra == 11) {
        dlg.show();
        test::saveScreenshot(&dlg, QStringLiteral("meniji-stavka"));
    }
}

void tst_MenuEditor::addBeforeIntoAndAfter()
{
    QTreeWidget *tree = m_editor->tree();
    // After "Kalkulator", inside "~Program".
    tree->setCurrentItem(find(QStringLiteral("Kalkulator")));
    addRow(QStringLiteral("Z"), QStringLiteral("M"), QStringLiteral("Iza kalkulatora"));
    QTreeWidgetItem *program = tree->topLevelItem(0);
    QCOMPARE(program->child(1)->text(0).trimmed(), QStringLiteral("Iza kalkulatora"));
    QCOMPARE(tree->currentItem(), program->child(1));
    QCOMPARE(rows(QStringLiteral("select pripada||'/'||coalesce(poredak::text, '-') from meniji "
                                 "where naziv='Iza kalkulatora';")),
             QStringLiteral("1/-"));
    // Before the first row of a submenu.
    tree->setCurrentItem(program->child(0));
    addRow(QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("Na vrhu"));
    QCOMPARE(program->child(0)->text(0).trimmed(), QStringLiteral("Na vrhu"));
    // Into a bar item.
    tree->setCurrentItem(find(QStringLiteral("~Pomo")));
    addRow(QStringLiteral("U"), QStringLiteral("M"), QStringLiteral("Uputstvo"));
    QCOMPARE(find(QStringLiteral("~Pomo"))->child(1)->text(0).trimmed(), QStringLiteral("Uputstvo"));
    QCOMPARE(rows(QStringLiteral("select pripada from meniji where naziv='Uputstvo';")),
             QStringLiteral("2"));
    // Without a current row: at the end of the bar.
    m_editor->akcija(QPoint(5, tree->viewport()->height() - 3));
    QVERIFY(!m_editor->item());
    QVERIFY(!m_editor->actions()->actions().at(1)->isEnabled());
    addRow(QStringLiteral("U"), QStringLiteral("M"), QStringLiteral("Kraj"), true);
    QCOMPARE(tree->topLevelItem(tree->topLevelItemCount() - 1)->text(0).trimmed(), QStringLiteral("Kraj"));
    QCOMPARE(rows(QStringLiteral("select pripada from meniji where naziv='Kraj';")),
             QStringLiteral("0"));
}

// A library call is stored only with names and arguments the main window can use.
void tst_MenuEditor::libraryCallsAreChecked()
{
    m_editor->tree()->setCurrentItem(find(QStringLiteral("Odjava")));
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TMenijiEdit *>(r.dialog.data());
        QVERIFY(dlg);
        QTest::mouseClick(dlg->afterButton(), Qt::LeftButton);
        QTest::mouseClick(dlg->kindButton(QStringLiteral("D")), Qt::LeftButton);
        QTest::keyClicks(dlg->nameField(), QStringLiteral("Korisnici"));
        QTest::keyClicks(dlg->libraryField(), QStringLiteral("../evil"));
        QTest::keyClicks(dlg->functionField(), QStringLiteral("BEZBEDNOST"));
        m_modal.answer(1);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        QVERIFY(dlg->isVisible());
        dlg->libraryField()->clear();
        QTest::keyClicks(dlg->libraryField(), QStringLiteral("bezbednost.dll"));
        QTest::keyClicks(dlg->argumentsField(), QStringLiteral("system(\"x\")"));
        m_modal.answer(1);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        QVERIFY(dlg->isVisible());
        dlg->argumentsField()->clear();
        QTest::keyClicks(dlg->argumentsField(), QStringLiteral("\"A\", 2"));
        QCOMPARE(dlg->vrsta(), QStringLiteral("D"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    m_editor->btnAkcija(QStringLiteral("U"));
    QCOMPARE(test::messages(m_modal).size(), 2);
    QCOMPARE(rows(QStringLiteral("select btrim(lib)||'/'||btrim(interfejs)||'/'||btrim(plista) "
                                 "from meniji where naziv='Korisnici';")),
             QStringLiteral("bezbednost.dll/BEZBEDNOST/\"A\", 2"));
}

void tst_MenuEditor::correctMoveAndRemove()
{
    QTreeWidget *tree = m_editor->tree();
    QTreeWidgetItem *calc = find(QStringLiteral("Kalkulator"));
    tree->setCurrentItem(calc);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = qobject_cast<TMenijiEdit *>(r.dialog.data());
        QVERIFY(dlg);
        QVERIFY(!dlg->beforeButton()->isEnabled());
        QCOMPARE(dlg->nameField()->text(), QStringLiteral("Kalkulator"));
        QCOMPARE(dlg->functionField()->text(), QStringLiteral("KALKULATOR()"));
        QCOMPARE(dlg->vrsta(), QStringLiteral("B"));
        dlg->nameField()->clear();
        QTest::keyClicks(dlg->nameField(), QStringLiteral("Digitron"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    m_editor->btnAkcija(QStringLiteral("I"));
    QCOMPARE(calc->text(0).trimmed(), QStringLiteral("Digitron"));
    QCOMPARE(rows(QStringLiteral(
                 "select btrim(naziv)||'/'||btrim(interfejs) from meniji where sifra=11;")),
             QStringLiteral("Digitron/KALKULATOR()"));
    QCOMPARE(TType::from(m_editor->record(calc))->get(u"Stara").toInt(), 11);

    // Ctrl+Down moves the row one place down among its siblings; the rewrite stores it.
    QTreeWidgetItem *program = tree->topLevelItem(0);
    const int at = program->indexOfChild(calc);
    QTest::keyClick(m_editor, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(program->indexOfChild(calc), at + 1);

    // Removing takes the subtree out of the tree only.
    tree->setCurrentItem(find(QStringLiteral("~Pomo")));
    m_modal.answer(2);
    m_editor->btnAkcija(QStringLiteral("B"));
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Obrisati stavku '~Pomoć' ?"));
    QVERIFY(!find(QStringLiteral("~Pomo")));
    QVERIFY(!find(QStringLiteral("Uputstvo")));
    QCOMPARE(rows(QStringLiteral("select count(*) from meniji where pripada=2;")),
             QStringLiteral("2"));
}

// A failure in the middle of the rewrite (a right refused after the menu rows were written)
// leaves the menu, the rights and the tree as they were.
void tst_MenuEditor::failedRewriteLeavesEverything()
{
    const QString menu = rows(QStringLiteral(
        "select string_agg(sifra||':'||btrim(naziv), ',' order by sifra) from meniji;"));
    const QString rights = rows(QStringLiteral("select string_agg(grupa||meni||status, ',' order "
                                               "by grupa, meni) from korisnik_grupa_meni;"));
    QVERIFY(m_db.connection()->exec(QStringLiteral(
        "create function pg_temp.odbij() returns trigger language plpgsql as $$ begin "
        "if new.grupa = '002' then raise exception 'odbijeno'; end if; return new; end $$;"
        "create trigger odbij before insert on korisnik_grupa_meni for each row execute function pg_temp.odbij();")).ok);
    const int before = TType::from(m_editor->record(m_editor->tree()->topLevelItem(2)))->get(u"sifra").toInt();
    m_modal.answer(2); // "Da"
    m_modal.answer(1); // the database layer's box
    m_modal.answer(1); // not written
    QVERIFY(!m_editor->upLoad());
    QCOMPARE(rows(QStringLiteral(
                 "select string_agg(sifra||':'||btrim(naziv), ',' order by sifra) from meniji;")),
             menu);
    QCOMPARE(rows(QStringLiteral("select string_agg(grupa||meni||status, ',' order by grupa, meni) "
                                 "from korisnik_grupa_meni;")),
             rights);
    QCOMPARE(TType::from(m_editor->record(m_editor->tree()->topLevelItem(2)))->get(u"sifra").toInt(), before);
    QVERIFY(m_db.connection()->exec(QStringLiteral("select zpv_test_ddl('drop trigger odbij on korisnik_grupa_meni');")).ok);
}

void tst_MenuEditor::rewriteNumbersTheTreeAndMovesRights()
{
    m_modal.answer(2);
    m_modal.answer(1); // "Operacija zavrsena !"
    QVERIFY(m_editor->upLoad());
    QCOMPARE(test::messages(m_modal).last(), QStringLiteral("Operacija zavrsena !"));
    // Depth first, every node before its children; places from 1 under every parent.
    QCOMPARE(
        rows(QStringLiteral(
            "select string_agg(sifra||':'||pripada||':'||poredak||':'||btrim(naziv), ',' order by "
            "sifra) from meniji;")),
        QStringLiteral("1:0:1:~Program,2:1:1:Na vrhu,3:1:2:Iza kalkulatora,4:1:3:Digitron,5:1:4:,"
                       "6:1:5:Odjava,7:1:6:Korisnici,8:0:2:~Administracija,9:8:1:Korisnici i grupe,"
                       "10:8:2:Meniji,11:0:3:Kraj"));
    // The rights followed their rows; the right on the removed help menu is gone.
    QCOMPARE(rows(QStringLiteral("select string_agg(grupa||':'||meni||':'||status, ',' order by "
                                 "grupa, meni) from korisnik_grupa_meni;")),
             QStringLiteral("001:8:true,001:9:true,001:10:true,002:8:false"));
    QCOMPARE(TType::from(m_editor->record(m_editor->tree()->topLevelItem(1)))->get(u"Stara").toInt(), 8);
    // Added rows take codes after the rewritten ones; a second rewrite keeps every code.
    m_editor->tree()->setCurrentItem(m_editor->tree()->topLevelItem(2));
    addRow(QStringLiteral("Z"), QStringLiteral("M"), QStringLiteral("Posle"));
    QCOMPARE(rows(QStringLiteral("select sifra from meniji where naziv='Posle';")),
             QStringLiteral("12"));
    m_modal.answer(2);
    m_modal.answer(1);
    QVERIFY(m_editor->upLoad());
    QCOMPARE(rows(QStringLiteral("select string_agg(grupa||':'||meni, ',' order by grupa, meni) "
                                 "from korisnik_grupa_meni;")),
             QStringLiteral("001:8,001:9,001:10,002:8"));
}

// The editor's preview of the logged-in user's menu is the main window's menu.
void tst_MenuEditor::previewIsTheMainWindowsMenu()
{
    const auto describe = [](QMenuBar *bar) {
        QStringList out;
        for (QAction *a : bar->actions()) {
            QString line = a->text().remove(u'&');
            if (QMenu *m = a->menu())
                for (QAction *i : m->actions())
                    line += u'|' + (i->isSeparator() ? QStringLiteral("-") : i->text())
                            + (i->isEnabled() ? QString() : QStringLiteral("(x)"));
            out << line;
        }
        return out;
    };
    for (const QString &user : {QStringLiteral("ADMIN"), QStringLiteral("KOMERC")}) {
        QCOMPARE(TestSession::as(user), QString());
        m_editor->loadMenu();
        test::MainWindow main;
        main.loadMenu();
        QCOMPARE(describe(m_editor->menuBar()), describe(main.menuBar()));
        QVERIFY(m_editor->menuBar()->isVisible());
    }
    QVERIFY(describe(m_editor->menuBar()).first().contains(QStringLiteral("Korisnici")));
}

QTEST_MAIN(tst_MenuEditor)
#include "tst_menueditor.moc"
