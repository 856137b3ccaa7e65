// The floor editor on the demo database, opened as its menu row opens it and driven with the
// mouse: areas added with pictures, renamed and deleted; tables added, copied, renamed, dragged
// and resized by the handles (the rows checked on the server), deleted; refused pictures.
#include "modules/tavio/treonedit.h"
#include "modules/tavio/ttracker.h"

#include "db/testsupport/testdatabase.h"
#include "gui/membername.h"
#include "gui/ticon.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/gui/placement.h"
#include "platform/testsupport/modaltest.h"

#include "gui/testsupport/windowtest.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::tavio;

namespace {

// A mouse event at a point given with y upward in the widget.
void mouse(QWidget *w, QEvent::Type type, QPoint up, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF local(up.x(), w->height() - up.y());
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, local, w->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void drag(QWidget *w, QPoint from, QPoint to)
{
    mouse(w, QEvent::MouseButtonPress, from);
    mouse(w, QEvent::MouseMove, to);
    mouse(w, QEvent::MouseButtonRelease, to);
}

void clickIcon(QWidget *window, const char *name)
{
    auto *icon = qobject_cast<gui::TIcon *>(gui::memberChild(window, QString::fromLatin1(name)));
    QVERIFY2(icon, name);
    QTest::mouseClick(icon, Qt::LeftButton);
}

QString row(int area, int table)
{
    return test::scalar(u"select naziv||' '||pozicija::text||' '||velicina::text from tavio_stolovi "
                        u"where klijent='002' and reon=%1 and sifra=%2"_qs.arg(area).arg(table));
}

TableButton *button(AreaTab *tab, int code)
{
    for (TableButton *b : tab->picture()->findChildren<TableButton *>())
        if (b->code() == code)
            return b;
    return nullptr;
}

QString makePicture(const QString &path, QColor colour)
{
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(colour);
    img.save(path, "JPG", 95);
    return path;
}

// The firm 002's plan removed, its tables and pictures with it.
void wipe()
{
    QVERIFY(exec(u"delete from tavio_reoni where klijent='002';"_qs));
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

} // namespace

class tst_ReonEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuRowOpensTheDemoPlan();
    void areasWithPictures();
    void refusedPictures_data();
    void refusedPictures();
    void tablesAddedCopiedRenamedDeleted();
    void tableMovedAndResizedByTheMouse();
    void tableDraggedInOneGesture();
    void tableKeptInsideAndStoredOnClose();
    void refusedStoreDrawsTheStoredPlace();
    void areaDeletedWithItsTablesAndPicture();
    void twoEditorsAddAreasAtOnce();
    void areaGoneOnAnotherWorkstation();
    void screenshot();

private:
    TReonEdit *open(const QString &firm);
    AreaTab *addArea(TReonEdit *w, const QString &name);

    test::TestDatabase m_db;
    test::BoxRecorder m_modal;
    QTemporaryDir m_dir;
};

void tst_ReonEdit::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(test::TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_ReonEdit::init()
{
    m_modal = test::BoxRecorder();
    setModalService(&m_modal);
}

void tst_ReonEdit::cleanup()
{
    test::finishCase(m_modal);
}

TReonEdit *tst_ReonEdit::open(const QString &firm)
{
    test::TestSession::chooseFirm(firm);
    const QString lib = test::scalar(u"select lib from meniji where interfejs='TAVIOREON'"_qs);
    const QString fn = test::scalar(u"select interfejs from meniji where interfejs='TAVIOREON'"_qs);
    return test::openByName<TReonEdit>(lib, fn, u"TReonEdit"_qs);
}

// Adds an area through its icon and the name dialog, and brings its tab to the front.
AreaTab *tst_ReonEdit::addArea(TReonEdit *w, const QString &name)
{
    test::answerDialog(m_modal, {{u"strNaziv"_qs, name}}, true, [](modina2::TDialogEdit *d) {
        QCOMPARE(d->windowTitle(), u"Reon:[UNOS]"_qs);
        QCOMPARE(test::fieldText(d, u"strNaziv"_qs), QString(30, u' '));
    });
    clickIcon(w, "IcoReonAdd");
    if (w->tabs().isEmpty())
        return nullptr;
    AreaTab *tab = w->tabs().constLast();
    tab->tabButton()->click();
    return tab;
}

// The demo's hall and garden as tabs sharing the row, none in front; a second menu call
// focuses the open editor.
void tst_ReonEdit::menuRowOpensTheDemoPlan()
{
    TReonEdit *w = open(u"001"_qs);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Reoni"_qs);
    QCOMPARE(w->tabs().size(), 2);
    QCOMPARE(w->tabs().at(0)->caption(), u"Sala"_qs);
    QCOMPARE(w->tabs().at(1)->caption(), u"Bašta"_qs);
    QCOMPARE(w->tabs().at(0)->postOffset(), 50.0);
    QCOMPARE(w->tabs().at(1)->preOffset(), 50.0);
    QCOMPARE(w->currentTab(), 0);
    for (AreaTab *t : w->tabs())
        QVERIFY(t->minimized() && !t->isVisible());
    QCOMPARE(w->tabs().at(0)->picture()->findChildren<TableButton *>().size(), 6);
    QVERIFY(!w->picture(1).isNull());
    QCOMPARE(open(u"001"_qs), w);
    QCOMPARE(test::openCount<TReonEdit>(u"TReonEdit"_qs), 1);

    w->tabs().at(1)->tabButton()->click();
    QCOMPARE(w->currentTab(), 2);
    QVERIFY(w->tabs().at(1)->isVisible() && w->tabs().at(0)->minimized());
}

void tst_ReonEdit::areasWithPictures()
{
    TReonEdit *w = open(u"002"_qs);
    QVERIFY(w);
    QCOMPARE(w->tabs().size(), 0);
    AreaTab *tab = addArea(w, u"  Terasa  "_qs);
    QVERIFY(tab);
    QCOMPARE(test::scalar(u"select sifra||naziv||coalesce(slika::text, '-') from tavio_reoni where klijent='002'"_qs),
             u"1Terasa-"_qs);
    QCOMPARE(tab->caption(), u"Terasa"_qs);

    // A picture chosen from a file through the area's menu shows stretched over the area.
    mouse(tab->picture(), QEvent::MouseButtonPress, {300, 100}, Qt::RightButton);
    QTRY_VERIFY(w->areaActions()->isVisible());
    QCOMPARE(w->areaActions()->actions().at(0)->text(), u"Ucitaj sliku"_qs);
    test::chooseFile(m_modal, makePicture(m_dir.filePath(u"crvena.jpg"_qs), Qt::red));
    w->areaActions()->actions().at(0)->trigger();
    w->areaActions()->close();
    const QString first = test::scalar(u"select slika from tavio_reoni where klijent='002' and sifra=1"_qs);
    QVERIFY(first.toLongLong() > 0);
    QVERIFY(near(tab->picture()->grab().toImage().pixelColor(256, 192), Qt::red));

    // Another picture replaces it; the first object goes in the same statement.
    test::chooseFile(m_modal, makePicture(m_dir.filePath(u"plava.jpg"_qs), Qt::blue));
    w->imgAkc(u"LOAD"_qs);
    QCOMPARE(test::scalar(u"select count(*) from pg_largeobject_metadata where oid="_qs + first), u"0"_qs);
    QVERIFY(near(tab->picture()->grab().toImage().pixelColor(256, 192), Qt::blue));

    // Renamed in place; the tab keeps its place.
    test::answerDialog(m_modal, {{u"strNaziv"_qs, u"Letnja bašta"_qs}}, true, [](modina2::TDialogEdit *d) {
        QCOMPARE(d->windowTitle(), u"Reon:[ISPR]"_qs);
        QCOMPARE(test::fieldText(d, u"strNaziv"_qs), u"Terasa"_qs.leftJustified(30));
    });
    clickIcon(w, "IcoReonUpd");
    QCOMPARE(tab->caption(), u"Letnja bašta"_qs);
    QCOMPARE(test::scalar(u"select naziv from tavio_reoni where klijent='002' and sifra=1"_qs), u"Letnja bašta"_qs);

    // Removed without a question; removing again does nothing.
    const QString second = test::scalar(u"select slika from tavio_reoni where klijent='002' and sifra=1"_qs);
    w->imgAkc(u"DELETE"_qs);
    QCOMPARE(test::scalar(u"select coalesce(slika::text, '-') from tavio_reoni where klijent='002' and sifra=1"_qs),
             u"-"_qs);
    QCOMPARE(test::scalar(u"select count(*) from pg_largeobject_metadata where oid="_qs + second), u"0"_qs);
    QVERIFY(w->picture(1).isNull());
    w->imgAkc(u"DELETE"_qs);
    QVERIFY(m_modal.take().isEmpty());

    // The next editor reads the plan as stored.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open(u"002"_qs);
    QCOMPARE(w->tabs().size(), 1);
    QCOMPARE(w->tabs().at(0)->caption(), u"Letnja bašta"_qs);
    wipe();
}

void tst_ReonEdit::refusedPictures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("said");
    QTest::newRow("larger than 4 MB") << QByteArray(4 * 1024 * 1024 + 1, 'x') << u"je veća od 4 MB."_qs;
    QTest::newRow("not a picture") << QByteArray("ovo nije slika") << u"nije slika koja se može pročitati."_qs;
    QTest::newRow("empty file") << QByteArray() << u"nije slika koja se može pročitati."_qs;
    // small on disk, 5000 pixels wide once decoded: refused from its header
    QImage wide(5000, 2, QImage::Format_Mono);
    wide.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(wide.save(&buffer, "PNG"));
    QTest::newRow("too many pixels") << png << u"je veća od 4096 x 4096 tačaka."_qs;
}

// A refused file changes nothing: the old picture stays, in the database and on the screen.
void tst_ReonEdit::refusedPictures()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, said);
    TReonEdit *w = open(u"002"_qs);
    AreaTab *tab = addArea(w, u"Sala"_qs);
    QVERIFY(tab);
    test::chooseFile(m_modal, makePicture(m_dir.filePath(u"zelena.jpg"_qs), Qt::green));
    w->imgAkc(u"LOAD"_qs);
    const QString stored = test::scalar(u"select slika from tavio_reoni where klijent='002'"_qs);
    const QString path = m_dir.filePath(u"slika.jpg"_qs);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();
    test::chooseFile(m_modal, path);
    m_modal.answer(1);
    w->imgAkc(u"LOAD"_qs);
    const ModalRequest &box = m_modal.seen().constLast();
    QCOMPARE(box.title, u"Upozorenje"_qs);
    QVERIFY2(box.text.contains(u"slika.jpg "_qs) && box.text.endsWith(said), qPrintable(box.text));
    QCOMPARE(test::scalar(u"select slika from tavio_reoni where klijent='002'"_qs), stored);
    QVERIFY(near(tab->picture()->grab().toImage().pixelColor(100, 100), Qt::green));
    wipe();
}

void tst_ReonEdit::tablesAddedCopiedRenamedDeleted()
{
    TReonEdit *w = open(u"002"_qs);
    clickIcon(w, "IcoStoAdd"); // no area in front: nothing
    AreaTab *tab = addArea(w, u"Sala"_qs);
    QVERIFY(tab);
    clickIcon(w, "IcoStoAdd");
    clickIcon(w, "IcoStoAdd");
    QCOMPARE(row(1, 1), u"1 {4,4} {80,24}"_qs);
    QCOMPARE(row(1, 2), u"2 {4,4} {80,24}"_qs);
    TableButton *one = button(tab, 1);
    QVERIFY(one);
    QCOMPARE(one->text(), u"1"_qs);
    QCOMPARE(gui::platformPos(one), QPoint(4, 4));

    // Copied: the next code, 8 to the right and 8 down of the source, kept inside the area.
    mouse(one, QEvent::MouseButtonPress, {10, 10});
    mouse(one, QEvent::MouseButtonRelease, {10, 10});
    QVERIFY(w->tracker());
    QCOMPARE(w->tableActions()->actions().at(0)->text(), u"Kopiraj"_qs);
    w->tableActions()->actions().at(0)->trigger();
    QCOMPARE(row(1, 3), u"3 {12,0} {80,24}"_qs);
    QCOMPARE(w->selected(), one);

    // Renamed: four digits at most, letters cannot be typed.
    test::answerDialog(m_modal, {{u"strNaziv"_qs, u"a12b"_qs}}, true, [](modina2::TDialogEdit *d) {
        QCOMPARE(d->windowTitle(), u"Sto:[ISPR]"_qs);
        QVERIFY2(test::fieldText(d, u"strNaziv"_qs).trimmed() == u"1"_qs, qPrintable(test::fieldText(d, u"strNaziv"_qs)));
    });
    w->stoAkc(u"RENAME"_qs);
    QCOMPARE(one->text(), u"12"_qs);
    QVERIFY(row(1, 1).startsWith(u"12 "_qs));
    m_modal.act([](ModalRequest &r) {
        test::typeInto(test::editDialog(r), {{u"strNaziv"_qs, u"7"_qs}});
        test::editDialog(r)->cancelButton()->click();
    });
    w->stoAkc(u"RENAME"_qs);
    QCOMPARE(one->text(), u"12"_qs);

    // The table menu opens on a right click, after the table under it was selected.
    TableButton *two = button(tab, 2);
    mouse(two, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
    QCOMPARE(w->selected(), two);
    QTRY_VERIFY(w->tableActions()->isVisible());
    w->tableActions()->close();

    // Deleted at once, without a question; the next code is not reused below the largest.
    w->stoDel();
    QVERIFY(!w->tracker());
    QCOMPARE(test::scalar(u"select count(*) from tavio_stolovi where klijent='002' and sifra=2"_qs), u"0"_qs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!button(tab, 2));
    clickIcon(w, "IcoStoAdd");
    QCOMPARE(row(1, 4), u"4 {4,4} {80,24}"_qs);
    w->stoDel(); // nothing selected
    QCOMPARE(test::scalar(u"select count(*) from tavio_stolovi where klijent='002'"_qs), u"3"_qs);
    wipe();
}

void tst_ReonEdit::tableMovedAndResizedByTheMouse()
{
    TReonEdit *w = open(u"002"_qs);
    AreaTab *tab = addArea(w, u"Sala"_qs);
    QVERIFY(tab);
    w->stoAdd(QPoint(100, 200), QSize(80, 24));
    TableButton *b = button(tab, 1);
    QVERIFY(b);

    // Pressing frames the table; nothing is written yet.
    mouse(b, QEvent::MouseButtonPress, {10, 10});
    TTracker *t = w->tracker();
    QVERIFY(t);
    QCOMPARE(gui::platformPos(t), QPoint(92, 192));
    QCOMPARE(t->size(), QSize(96, 40));
    QCOMPARE(gui::platformPos(b), QPoint(8, 8));
    QCOMPARE(t->handle(7)->isVisible(), true);
    QCOMPARE(gui::platformPos(t->handle(0)), QPoint(92, 224));

    // 20 right and 5 up from the press: 16 right, 0 up; 4 more: another 8.
    mouse(b, QEvent::MouseMove, {30, 15});
    QCOMPARE(gui::platformPos(t), QPoint(108, 192));
    mouse(b, QEvent::MouseMove, {18 + 4, 15}); // the button moved under the pointer
    QCOMPARE(gui::platformPos(t), QPoint(116, 192));
    mouse(b, QEvent::MouseButtonRelease, {22, 15});
    QCOMPARE(row(1, 1), u"1 {100,200} {80,24}"_qs);

    // The bottom-right handle dragged 13 right and 20 down: 8 wider, 16 higher, the top stays.
    HandleBox *br = t->handle(7);
    drag(br, {4, 4}, {17, -16});
    QCOMPARE(gui::platformPos(t), QPoint(116, 176));
    QCOMPARE(t->size(), QSize(104, 56));
    QCOMPARE(b->size(), QSize(88, 40));
    QCOMPARE(gui::platformPos(br), QPoint(116 + 104 - 8, 176));

    // A click on the empty picture stores the place and size once the frame is gone.
    mouse(tab->picture(), QEvent::MouseButtonRelease, {400, 20});
    QVERIFY(!w->tracker());
    QCOMPARE(b->parentWidget(), tab->picture());
    QCOMPARE(row(1, 1), u"1 {124,184} {88,40}"_qs);

    // Pressing another table stores the selected one first, unchanged or not.
    w->stoAdd(QPoint(300, 300), QSize(40, 40));
    TableButton *c = button(tab, 2);
    mouse(b, QEvent::MouseButtonPress, {5, 5});
    QVERIFY(test::scalar(u"update tavio_stolovi set velicina='{1,1}' where klijent='002' and sifra=1 returning 1"_qs)
            == u"1"_qs);
    mouse(c, QEvent::MouseButtonPress, {5, 5});
    QCOMPARE(w->selected(), c);
    QCOMPARE(row(1, 1), u"1 {124,184} {88,40}"_qs);

    // The smallest frame: 32 x 32, the table 16 x 16.
    for (int i = 0; i < 3; ++i)
        drag(w->tracker()->handle(7), {4, 4}, {4 - 8, 4 + 8});
    QCOMPARE(w->tracker()->size(), QSize(32, 32));
    w->deSelect();
    QCOMPARE(row(1, 2), u"2 {300,324} {16,16}"_qs);
    wipe();
}

// Pressed and dragged in one gesture through the window, as a user's mouse goes: the press
// frames the table and the same press moves it; a click on the empty picture stores it.
void tst_ReonEdit::tableDraggedInOneGesture()
{
    TReonEdit *w = open(u"002"_qs);
    AreaTab *tab = addArea(w, u"Terasa"_qs);
    QVERIFY(tab);
    w->stoAdd(QPoint(100, 200), QSize(80, 24));
    TableButton *b = button(tab, 1);
    QVERIFY(b);
    QWidget *top = b->window();
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    QWindow *win = top->windowHandle();
    QVERIFY(win);
    // 10 right and 10 up from the table's lower-left corner, in the window's own coordinates.
    const QPoint press = b->mapTo(top, QPoint(10, b->height() - 10));
    QTest::mousePress(win, Qt::LeftButton, {}, press);
    TTracker *t = w->tracker();
    QVERIFY(t);
    QCOMPARE(gui::platformPos(t), QPoint(92, 192));
    // 20 right and 5 up: in steps of 8, 16 right and none up.
    QTest::mouseMove(win, press + QPoint(20, -5));
    QCOMPARE(gui::platformPos(t), QPoint(108, 192));
    QTest::mouseRelease(win, Qt::LeftButton, {}, press + QPoint(20, -5));
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(row(1, 1), u"1 {100,200} {80,24}"_qs);
    const QPoint empty = tab->picture()->mapTo(top, QPoint(400, tab->picture()->height() - 20));
    QTest::mouseClick(win, Qt::LeftButton, {}, empty);
    QVERIFY(!w->tracker());
    QCOMPARE(b->parentWidget(), tab->picture());
    QCOMPARE(row(1, 1), u"1 {116,200} {80,24}"_qs);
    wipe();
}

// A table is never left outside the picture, by a drag or by a handle, and one still selected
// when the window closes keeps its new place.
void tst_ReonEdit::tableKeptInsideAndStoredOnClose()
{
    TReonEdit *w = open(u"002"_qs);
    AreaTab *tab = addArea(w, u"Sala"_qs);
    QVERIFY(tab);
    w->stoAdd(QPoint(40, 40), QSize(80, 24));
    TableButton *b = button(tab, 1);
    mouse(b, QEvent::MouseButtonPress, {10, 10});
    mouse(b, QEvent::MouseMove, {10 - 200, 10 - 200});
    QCOMPARE(gui::platformPos(w->tracker()), QPoint(-8, -8));
    mouse(b, QEvent::MouseButtonRelease, {0, 0});
    drag(w->tracker()->handle(2), {4, 4}, {4 + 600, 4});
    w->tabs().at(0)->tabButton()->click(); // choosing a tab releases the selection
    QCOMPARE(row(1, 1), u"1 {0,0} {512,24}"_qs);

    // A rebuild of the tabs (another area added) releases and stores the selected table first.
    mouse(b, QEvent::MouseButtonPress, {10, 10});
    mouse(b, QEvent::MouseMove, {10, 10 + 32});
    mouse(b, QEvent::MouseButtonRelease, {10, 42});
    QVERIFY(addArea(w, u"Druga"_qs));
    QVERIFY(!w->tracker());
    QCOMPARE(row(1, 1), u"1 {0,32} {512,24}"_qs);

    tab = w->tabs().at(0);
    tab->tabButton()->click();
    b = button(tab, 1);
    mouse(b, QEvent::MouseButtonPress, {10, 10});
    mouse(b, QEvent::MouseMove, {10 + 0, 10 + 32});
    w->close();
    QCOMPARE(row(1, 1), u"1 {0,64} {512,24}"_qs);
    wipe();
}

// A store the server refuses is shown with the server's text, and the table is drawn again
// where its row still has it.
void tst_ReonEdit::refusedStoreDrawsTheStoredPlace()
{
    TReonEdit *w = open(u"002"_qs);
    AreaTab *tab = addArea(w, u"Sala"_qs);
    QVERIFY(tab);
    w->stoAdd(QPoint(100, 200), QSize(80, 24));
    TableButton *b = button(tab, 1);
    QVERIFY(b);
    QVERIFY(m_db.execAsOwner(
        u"create function public.sto_odbijen() returns trigger language plpgsql as "
        u"$$begin raise exception 'Sto je zaključan.'; end$$; "
        u"create trigger sto_odbijen before update on root.tavio_stolovi "
        u"for each row execute function public.sto_odbijen();"_qs));
    const auto undo = qScopeGuard([this] {
        QVERIFY(m_db.execAsOwner(u"drop trigger sto_odbijen on root.tavio_stolovi; "
                                 u"drop function public.sto_odbijen();"_qs));
        wipe();
    });
    QWidget *top = b->window();
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    QWindow *win = top->windowHandle();
    QVERIFY(win);
    const QPoint press = b->mapTo(top, QPoint(10, b->height() - 10));
    QTest::mousePress(win, Qt::LeftButton, {}, press);
    QTest::mouseMove(win, press + QPoint(40, -16));
    QTest::mouseRelease(win, Qt::LeftButton, {}, press + QPoint(40, -16));
    QVERIFY(w->tracker());
    m_modal.answer(1);
    QTest::mouseClick(win, Qt::LeftButton, {},
                      tab->picture()->mapTo(top, QPoint(400, tab->picture()->height() - 20)));
    QVERIFY(!w->tracker());
    QVERIFY2(!m_modal.seen().isEmpty() &&
                 m_modal.seen().constLast().text.contains(u"Sto je zaključan."_qs),
             qPrintable(m_modal.take().join(u'\n')));
    QCOMPARE(row(1, 1), u"1 {100,200} {80,24}"_qs);
    QCOMPARE(b->parentWidget(), tab->picture());
    QCOMPARE(gui::platformPos(b), QPoint(100, 200));
    QCOMPARE(b->size(), QSize(80, 24));
}

void tst_ReonEdit::areaDeletedWithItsTablesAndPicture()
{
    TReonEdit *w = open(u"002"_qs);
    addArea(w, u"Prva"_qs);
    AreaTab *tab = addArea(w, u"Druga"_qs);
    QVERIFY(tab);
    QCOMPARE(w->tabs().size(), 2);
    test::chooseFile(m_modal, makePicture(m_dir.filePath(u"siva.jpg"_qs), Qt::gray));
    w->imgAkc(u"LOAD"_qs);
    const QString object = test::scalar(u"select slika from tavio_reoni where klijent='002' and sifra=2"_qs);
    w->stoAdd();
    mouse(button(w->tabs().at(1), 1), QEvent::MouseButtonPress, {5, 5});

    // "Ne" keeps everything.
    m_modal.answer(1);
    clickIcon(w, "IcoReonDel");
    QCOMPARE(test::scalar(u"select count(*) from tavio_reoni where klijent='002'"_qs), u"2"_qs);

    m_modal.answer(2);
    clickIcon(w, "IcoReonDel");
    QStringList boxes = m_modal.take();
    QVERIFY2(boxes.contains(u"Paznja|Obrisati reon ?"_qs), qPrintable(boxes.join(u'\n')));
    QCOMPARE(test::scalar(u"select string_agg(sifra::text, ',') from tavio_reoni where klijent='002'"_qs), u"1"_qs);
    QCOMPARE(test::scalar(u"select count(*) from tavio_stolovi where klijent='002'"_qs), u"0"_qs);
    QCOMPARE(test::scalar(u"select count(*) from pg_largeobject_metadata where oid="_qs + object), u"0"_qs);
    QCOMPARE(w->tabs().size(), 1);
    QCOMPARE(w->currentTab(), 0);
    QVERIFY(!w->tracker());

    // With no tab in front, renaming and deleting do nothing.
    clickIcon(w, "IcoReonDel");
    clickIcon(w, "IcoReonUpd");
    QVERIFY(m_modal.take().isEmpty());

    // The largest code deleted is given again, to an area without tables.
    tab = addArea(w, u"Treća"_qs);
    QCOMPARE(test::scalar(u"select string_agg(sifra||naziv, ',' order by sifra) from tavio_reoni where klijent='002'"_qs),
             u"1Prva,2Treća"_qs);
    QCOMPARE(tab->picture()->findChildren<TableButton *>().size(), 0);
    wipe();
}

// Another workstation's editor adds an area and has not finished (its insert holds the plan's
// lock): this editor's area waits for it and takes the next code, and both show.
void tst_ReonEdit::twoEditorsAddAreasAtOnce()
{
    TReonEdit *w = open(u"002"_qs);
    QProcess other;
    other.setProgram(u"psql"_qs);
    other.setArguments({u"-X"_qs, u"-q"_qs, u"-v"_qs, u"ON_ERROR_STOP=1"_qs, u"-d"_qs, m_db.name(), u"-c"_qs,
                        u"begin; insert into root.tavio_reoni (klijent, naziv) values ('002', 'Drugi'); "
                        u"select pg_sleep(1.5); commit;"_qs});
    other.start();
    QVERIFY(other.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(test::scalar(u"select count(*) from pg_locks where locktype='advisory' and granted "
                                          u"and pid <> pg_backend_pid() and database = (select oid from pg_database "
                                          u"where datname = current_database())"_qs).toInt() > 0,
                             10000);
    addArea(w, u"Prvi"_qs);
    QVERIFY(other.waitForFinished(10000));
    QCOMPARE(other.exitCode(), 0);
    QCOMPARE(test::scalar(u"select string_agg(naziv||sifra, ',' order by sifra) from tavio_reoni where klijent='002'"_qs),
             u"Drugi1,Prvi2"_qs);
    QCOMPARE(w->tabs().size(), 2);
    wipe();
}

// Another workstation deleted the area: renaming it says so and changes nothing on the
// screen; a table moved on it is not reported as stored and is no longer drawn.
void tst_ReonEdit::areaGoneOnAnotherWorkstation()
{
    TReonEdit *w = open(u"002"_qs);
    AreaTab *tab = addArea(w, u"Sala"_qs);
    QVERIFY(tab);
    w->stoAdd();
    mouse(button(tab, 1), QEvent::MouseButtonPress, {5, 5});
    mouse(button(tab, 1), QEvent::MouseButtonRelease, {5, 5});
    wipe();
    m_modal.answer(1);
    w->deSelect();
    QVERIFY2(m_modal.seen().constLast().text.contains(u"Zapis više ne postoji."_qs),
             qPrintable(m_modal.seen().constLast().text));
    QTRY_VERIFY(!button(tab, 1));
    test::answerDialog(m_modal, {{u"strNaziv"_qs, u"Nova"_qs}});
    m_modal.answer(1);
    m_modal.answer(1);
    clickIcon(w, "IcoReonUpd");
    const QList<ModalRequest> &seen = m_modal.seen();
    QVERIFY(seen.size() >= 2);
    QVERIFY2(seen.at(seen.size() - 2).text.contains(u"Zapis više ne postoji."_qs), qPrintable(seen.at(seen.size() - 2).text));
    QCOMPARE(seen.constLast().title + u'|' + seen.constLast().text, u"Upozorenje|Neuspešana ispravka reona."_qs);
    QCOMPARE(tab->caption(), u"Sala"_qs);
}

// The demo hall with a table selected, into ZPV_SCREENSHOT_DIR when it is set.
void tst_ReonEdit::screenshot()
{
    const QString dir = qEnvironmentVariable("ZPV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("ZPV_SCREENSHOT_DIR is not set");
    TReonEdit *w = open(u"001"_qs);
    w->tabs().at(0)->tabButton()->click();
    TableButton *b = button(w->tabs().at(0), 6);
    mouse(b, QEvent::MouseButtonPress, {10, 10});
    mouse(b, QEvent::MouseButtonRelease, {10, 10});
    test::saveScreenshot(w, u"tavio-reoni"_qs);
}

QTEST_MAIN(tst_ReonEdit)
#include "tst_reonedit.moc"
