// The edit dialog driven as a user would: typing, validation, Enter, Esc and "Ok".
#include "gui2/tarrselect.h"
#include "gui2/tdialogedit.h"
#include "gui2/tnumselect.h"
#include "gui2/tqryselect.h"
#include "gui2/tstrselect.h"

#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/controlsupport.h"
#include "gui/editpicture.h"
#include "platform/codeblock.h"
#include "platform/errorhandler.h"
#include "platform/functionregistry.h"
#include "platform/modalservice.h"

#include "gui/testsupport/windowtest.h"
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>

using namespace zpv;
using namespace zpv::modina2;

namespace {

Value args10(const QString &name, const Value &value, const Value &source = {},
             const Value &caption = {}, const Value &picture = {}, const Value &valid = {})
{
    return Value::list(name, value, source, caption, Value(), Value(), picture, valid);
}

void add(TDialogEdit &d, const Value &list)
{
    d.addCtrl(std::span<const Value>(list.arrayPtr()->data(), size_t(list.size())));
}

// Acts on the dialog once it is shown; the action gets the dialog.
void whenShown(ScriptedModalService &modal, const std::function<void(TDialogEdit *)> &action)
{
    modal.act([action](ModalRequest &r) {
        auto *d = qobject_cast<TDialogEdit *>(r.dialog.data());
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        action(d);
    });
}

} // namespace

class tst_DialogEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void confirmedRecord();
    void cancelLeavesNothing_data();
    void cancelLeavesNothing();
    void validationColoursOnly();
    void fieldAccessByNameAndNumber();
    void unknownPrefixIsRefused();
    void errorInBlockEndsRun();
    void numberFieldEditing();
    void lettersInANumberAreSaid();
    void classFunctionsByName();
    void arrayChoice_data();
    void arrayChoice();
    void okButtonKeys_data();
    void okButtonKeys();
    void setDataBeforeCreate_data();
    void setDataBeforeCreate();
    void itemsHoldLabels();
    void listDestroy_data();
    void listDestroy();
    void screenshot();
};

void tst_DialogEdit::classFunctionsByName()
{
    // What a stored script does: TDialogEdit():New(), AddCtrl, Create, then a field by name.
    const Result<Value> cls = callByName("MODINA2", "TDIALOGEDIT", {});
    QVERIFY(cls.ok());
    const Value dlg = callMethod(*cls, u"New");
    QCOMPARE(dlg.object()->className(), QString("TDialogEdit"));
    const Value add[] = {Value("strNaziv"), Value("Alfa ")};
    callMethod(dlg, u"AddCtrl", add);
    callMethod(dlg, u"Create");
    const Value name[] = {Value("STRNAZIV")};
    QCOMPARE(member(callMethod(dlg, u"ItemByName", name), u"Length").number(), 5.0);
    const Result<Value> ent = callByName("MODINA2", "TENTSELECT", {});
    QVERIFY(ent.ok());
    QCOMPARE(member(callMethod(*ent, u"New"), u"Tip").text(), QString("N"));
}

void tst_DialogEdit::confirmedRecord()
{
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    TDialogEdit d;
    d.setWindowTitle("Partner");
    add(d, args10("strNaziv", Value("     ")));
    add(d, args10("numIznos", Value(12.5)));
    add(d, args10("logAktivan", Value(false)));
    add(d, Value::list("arrVrsta", Value("U"),
                       Value::list(Value::list("O - Osnovni", "O"), Value::list("U - Unet", "U", 5))));
    d.create();
    whenShown(modal, [](TDialogEdit *d) {
        QTest::keyClicks(d->focusWidget(), "ab c");
        QTest::keyClick(d->focusWidget(), Qt::Key_Return); // Enter moves on like Tab
        QCOMPARE(d->focusWidget(), d->control(2));
        QTest::keyClicks(d->focusWidget(), "-1,5");
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(d->focusWidget(), Qt::Key_Space); // ticks the box
        QCOMPARE(d->valueOf(1).text(), QString("ab c "));
        QTest::keyClick(d->okButton(), Qt::Key_Return);
    });
    QVERIFY(d.showModal());
    QVERIFY(modal.failures().isEmpty());
    const Value rec = d.getData();
    QCOMPARE(member(rec, u"strnaziv").text(), QString("ab c "));
    QCOMPARE(member(rec, u"NUMIZNOS").number(), -1.5);
    QCOMPARE(member(rec, u"logAktivan").logical(), true);
    QCOMPARE(member(member(rec, u"arrVrsta"), u"Id").text(), QString("U"));
    QCOMPARE(member(member(rec, u"arrVrsta"), u"Extra1").number(), 5.0);
    // Field names read like members of the dialog.
    Value v;
    QVERIFY(d.getMember(u"StrNaziv", v));
    QCOMPARE(v.text(), QString("ab c "));
    // A second run starts from the confirmed values.
    whenShown(modal, [](TDialogEdit *d) {
        // Focused: the plain text without its trailing blanks.
        QCOMPARE(static_cast<QLineEdit *>(d->control(1))->text(), QString("ab c"));
        d->cancelButton()->click();
    });
    QVERIFY(!d.showModal());
}

void tst_DialogEdit::cancelLeavesNothing_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Esc") << 0;
    QTest::newRow("Odustani") << 1;
    QTest::newRow("window closed") << 2;
}

void tst_DialogEdit::cancelLeavesNothing()
{
    QFETCH(int, how);
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    TDialogEdit d;
    add(d, args10("strSifra", Value("001")));
    d.create();
    whenShown(modal, [how](TDialogEdit *d) {
        QTest::keyClicks(d->focusWidget(), "X");
        if (how == 0)
            QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
        else if (how == 1)
            QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        else
            d->close();
    });
    QVERIFY(!d.showModal());
    QCOMPARE(TType::from(d.getData())->count(), 0);
    Value v;
    d.getMember(u"strSifra", v);
    QVERIFY(v.isNil());
}

void tst_DialogEdit::validationColoursOnly()
{
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    TDialogEdit d;
    int calls = 0;
    const Value refuseEmpty = makeBlock([&](std::span<const Value> a) {
        ++calls;
        // (control, dialog): the dialog is the one that holds the field.
        if (!(a.size() == 2 && dynOf(a[1]) == static_cast<Dyn *>(&d)))
            return Value(false);
        return Value(!member(a[0], u"Buffer").text().trimmed().isEmpty()
                     && callMethod(a[0], u"GetData").text().trimmed() != "");
    });
    add(d, args10("strNaziv", Value("   "), {}, {}, {}, refuseEmpty));
    add(d, args10("strMesto", Value("   ")));
    d.create();
    whenShown(modal, [&](TDialogEdit *d) {
        auto *naziv = static_cast<TStrSelect *>(d->control(1));
        QTest::keyClick(naziv, Qt::Key_Tab); // leaves it empty: refused, but the focus moves on
        QCOMPARE(d->focusWidget(), d->control(2));
        QVERIFY(!naziv->valid());
        QCOMPARE(naziv->palette().color(QPalette::Base), gui::controlColor(3));
        naziv->setFocus();
        QTest::keyClicks(naziv, "A");
        QTest::keyClick(naziv, Qt::Key_Tab);
        QVERIFY(naziv->valid());
        QTest::keyClick(d->okButton(), Qt::Key_Return);
    });
    QVERIFY(d.showModal());
    QCOMPARE(calls, 2);
}

void tst_DialogEdit::fieldAccessByNameAndNumber()
{
    TDialogEdit d;
    add(d, args10("strSifra", Value("001")));
    add(d, args10("strNaziv", Value("Alfa ")));
    add(d, args10("strnaziv", Value("Beta ")));
    d.create();
    QCOMPARE(d.idByItem(Value("STRNAZIV")), 2); // the first of two equal names
    QCOMPARE(d.idByItem(Value(3)), 3);
    QCOMPARE(d.idByItem(Value(4)), 0);
    QCOMPARE(d.idByItem(Value("strNema")), 0);
    Value r;
    d.callMethod(u"ItemById", std::array{Value("strSifra")}, r);
    QVERIFY(r.isNil()); // numbers only
    d.callMethod(u"ItemByName", std::array{Value(1)}, r);
    QVERIFY(r.isNil()); // names only
    d.callMethod(u"ValByName", std::array{Value("strSifra")}, r);
    QCOMPARE(r.text(), QString("   ")); // empty until the run loads the values
    // Assigning a field name as a member sets the value the run starts with.
    QVERIFY(d.setMember(u"strSifra", Value("042")));
    d.setData(Value("strNema"), Value("x")); // no such field: nothing
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    whenShown(modal, [](TDialogEdit *d) {
        Value live;
        d->callMethod(u"ValByName", std::array{Value("strSifra")}, live);
        QCOMPARE(live.text(), QString("042"));
        d->okButton()->click();
    });
    QVERIFY(d.showModal());
    // Two fields with the same name: the record holds the later one's value.
    QCOMPARE(member(d.getData(), u"strNaziv").text(), QString("Beta "));
}

void tst_DialogEdit::unknownPrefixIsRefused()
{
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    modal.answer(1);
    TDialogEdit d;
    add(d, args10("strA", Value("a")));
    add(d, args10("xyzPolje", Value("?")));
    add(d, args10("numB", Value(1)));
    QCOMPARE(modal.seen().size(), 1);
    QCOMPARE(modal.seen().first().title, QString("Paznja"));
    QCOMPARE(modal.seen().first().text, QString("Nevalidna deklaracija edit objekta 'xyzPolje' !"));
    QCOMPARE(d.fieldCount(), 2);
    QCOMPARE(d.idByItem(Value("numB")), 2);
}

void tst_DialogEdit::errorInBlockEndsRun()
{
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    TDialogEdit d;
    const Value failing = makeBlock([](std::span<const Value>) -> Value {
        ErrorInfo e;
        e.description = "Nepoznata promenljiva";
        e.operation = "XYZ";
        throw ScriptError(e);
    });
    add(d, args10("strA", Value("a"), {}, {}, {}, failing));
    add(d, args10("strB", Value("b")));
    d.create();
    int outer = 0;
    ScopedErrorHandler outerHandler([&](const ErrorInfo &) {
        ++outer;
        return ErrorAction::Default;
    });
    whenShown(modal, [](TDialogEdit *d) { QTest::keyClick(d->focusWidget(), Qt::Key_Tab); });
    modal.answer(1); // the message box
    QVERIFY(!d.showModal());
    QCOMPARE(modal.seen().last().title, QString("Pažnja"));
    QCOMPARE(modal.seen().last().text, QString("Opis:Nepoznata promenljiva\r\nOperacija:XYZ"));
    QCOMPARE(TType::from(d.getData())->count(), 0);
    // The previous handler is back.
    raiseError(ErrorInfo{});
    QCOMPARE(outer, 1);
}

void tst_DialogEdit::numberFieldEditing()
{
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    TDialogEdit d;
    add(d, args10("numA", Value(0), {}, {}, Value("9999")));
    add(d, args10("numB", Value(-2.125)));
    d.create();
    whenShown(modal, [](TDialogEdit *d) {
        auto *a = static_cast<TNumSelect *>(d->control(1));
        QCOMPARE(a->text(), QString("0"));
        QCOMPARE(a->selectedText(), QString("0"));
        QTest::keyClicks(a, "25.7x");
        QTest::keyClick(a, Qt::Key_Tab);
        auto *b = static_cast<TNumSelect *>(d->control(2));
        QCOMPARE(b->text(), QString("-2.13"));
        QTest::keyClicks(b, "1234,5,");
        QTest::keyClick(b, Qt::Key_Tab);
        QCOMPARE(b->text(), QString("      1,234.50"));
        QTest::keyClick(d->okButton(), Qt::Key_Return);
    });
    QVERIFY(d.showModal());
    QCOMPARE(member(d.getData(), u"numA").number(), 26.0);
    QCOMPARE(member(d.getData(), u"numB").number(), 1234.5);
}

// Letters typed into a number are refused, and said beside the field: "4x0abc" is 40 with a word,
// never 40 in silence.
void tst_DialogEdit::lettersInANumberAreSaid()
{
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    TDialogEdit d;
    add(d, args10("numKolicina", Value(0), {}, {}, Value("9,999,999.999")));
    d.create();
    QStringList said;
    whenShown(modal, [&said](TDialogEdit *d) {
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        for (const char c : QByteArrayView("4x0"))
            QTest::keyClick(d->windowHandle(), c);
        said << (QToolTip::isVisible() ? QToolTip::text() : QString());
        for (const char c : QByteArrayView("5abc"))
            QTest::keyClick(d->windowHandle(), c);
        said << (QToolTip::isVisible() ? QToolTip::text() : QString());
        QTest::keyClick(d->windowHandle(), Qt::Key_Tab);
        QTest::keyClick(d->okButton(), Qt::Key_Return);
    });
    QVERIFY(d.showModal());
    QCOMPARE(member(d.getData(), u"numKolicina").number(), 405.0);
    QCOMPARE(said, (QStringList{gui::numbersOnlyText(u'x'), gui::numbersOnlyText(u'c')}));
    QCOMPARE(gui::numbersOnlyText(u'x'),
             QStringLiteral("U polje se unosi broj: znak \"x\" nije prihvaćen."));
}

void tst_DialogEdit::arrayChoice_data()
{
    QTest::addColumn<Value>("first");  // SetData arguments, in order
    QTest::addColumn<Value>("second"); // NIL: no second call
    QTest::addColumn<int>("item");     // Item before Enter
    QTest::addColumn<Value>("id");     // Id after Enter, NIL for no record
    const Value none;
    QTest::newRow("id found") << Value::list("I") << none << 2 << Value("I");
    QTest::newRow("no id: first row") << Value::array() << none << 1 << Value("O");
    QTest::newRow("numeric id") << Value::list(100) << none << 4 << Value(100);
    QTest::newRow("id with a trailing blank") << Value::list("O ") << none << 0 << none;
    // Refilled without a match, no row is shown for Enter to take.
    QTest::newRow("unknown id") << Value::list("X") << none << 0 << none;
    // Without a refill the earlier row stays shown, and Enter takes it.
    QTest::newRow("unknown id, no refill") << Value::list("S") << Value::list("X", false) << 0
                                           << Value("S");
}

void tst_DialogEdit::arrayChoice()
{
    QFETCH(Value, first);
    QFETCH(Value, second);
    QFETCH(int, item);
    QFETCH(Value, id);
    TArrSelect box;
    box.setRows(Value::list(Value::list("O - Osnovni", "O"), Value::list("I - Ispravka", "I"),
                            Value::list("S - Storno", "S"), Value::list("   100", 100)));
    for (const Value &call : {first, second}) {
        if (!call.isNil())
            box.setData(std::span<const Value>(call.arrayPtr()->data(), size_t(call.size())));
    }
    QCOMPARE(box.item(), item);
    QTest::keyClick(&box, Qt::Key_Return);
    const Value record = box.getData();
    QCOMPARE(record.isNil(), id.isNil());
    if (!id.isNil())
        QVERIFY(valuesEqual(member(record, u"Id"), id, true).value_or(false));
    QCOMPARE(box.isValid(), !id.isNil());
}

void tst_DialogEdit::okButtonKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result"); // ModalResult after the key, starting from 2
    QTest::newRow("Return") << int(Qt::Key_Return) << 1;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("letter") << int(Qt::Key_A) << 0;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0;
    QTest::newRow("arrow") << int(Qt::Key_Down) << 0;
}

void tst_DialogEdit::okButtonKeys()
{
    QFETCH(int, key);
    QFETCH(int, result);
    TDialogEdit d;
    add(d, args10("strA", Value("a")));
    d.create();
    QVERIFY(d.setMember(u"ModalResult", Value(2)));
    QTest::keyClick(d.okButton(), Qt::Key(key));
    QCOMPARE(member(objectValue(&d), u"ModalResult").toInt(), result);
}

void tst_DialogEdit::setDataBeforeCreate_data()
{
    QTest::addColumn<Value>("field");   // AddCtrl arguments
    QTest::addColumn<Value>("value");   // given to the dialog's SetData before Create
    QTest::addColumn<QString>("part");  // the record member that holds a list's value
    const Value rows = Value::list(Value::list("O - Osnovni", "O"), Value::list("I - Ispravka", "I"));
    QTest::newRow("text") << Value::list("strNaziv", "abc  ") << Value("xyz  ") << QString();
    QTest::newRow("number") << Value::list("numIznos", 1) << Value(7.5) << QString();
    QTest::newRow("logical") << Value::list("logAktivan", false) << Value(true) << QString();
    QTest::newRow("array") << Value::list("arrVrsta", "O", rows) << Value("I") << QString("Id");
}

void tst_DialogEdit::setDataBeforeCreate()
{
    QFETCH(Value, field);
    QFETCH(Value, value);
    QFETCH(QString, part);
    TDialogEdit d;
    add(d, field);
    const Value name = field.at(0);
    const Value args[] = {name, value};
    Value ignored;
    QVERIFY(d.callMethod(u"SetData", args, ignored));
    // The control shows the new value at once...
    Value live;
    d.callMethod(u"ValByName", std::array{name}, live);
    if (!part.isEmpty())
        live = member(live, part);
    QVERIFY2(valuesEqual(live, value, true).value_or(false), qPrintable(live.text()));
    // ...and the label keeps it for the run.
    const Value items = member(objectValue(&d), u"Items");
    QVERIFY(valuesEqual(member(items.at(0).at(0), u"Cargo").at(1), value, true).value_or(false));
}

void tst_DialogEdit::itemsHoldLabels()
{
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    TDialogEdit d;
    add(d, args10("strSifra", Value("001")));
    add(d, args10("strNaziv", Value("Alfa "), {}, Value("Naziv partnera")));
    d.create();
    const Value self = objectValue(&d);
    const Value items = member(self, u"Items");
    QCOMPARE(items.size(), 2);
    const Value row = items.at(1);
    QVERIFY(row.at(0).isObject());
    QCOMPARE(row.at(0).object()->className(), QString("XbpStatic"));
    QCOMPARE(member(row.at(0), u"Caption").text(), QString("Naziv partnera"));
    QCOMPARE(member(row.at(0), u"Cargo").at(0).text(), QString("strNaziv"));
    QCOMPARE(member(row.at(0), u"Cargo").at(1).text(), QString("Alfa "));
    QVERIFY(row.at(1).isObject());
    QCOMPARE(row.at(1).object().get(), d.item(Value(2)).object().get());
    // The label's Cargo is where the dialog keeps the value: the dialog's SetData changes it, and
    // a value put there by the opener is the one the run starts with.
    d.setData(Value("strNaziv"), Value("Beta "));
    QCOMPARE(member(row.at(0), u"Cargo").at(1).text(), QString("Beta "));
    const Value cargo = member(items.at(0).at(0), u"Cargo");
    (*cargo.arrayPtr())[1] = Value("042");
    whenShown(modal, [](TDialogEdit *d) {
        QCOMPARE(d->valueOf(1).text(), QString("042"));
        QTest::keyClicks(d->focusWidget(), "7");
        d->okButton()->click();
    });
    QVERIFY(d.showModal());
    // A confirmed run leaves the confirmed value in the Cargo.
    QCOMPARE(member(items.at(0).at(0), u"Cargo").at(1).text(), QString("7  "));
    QCOMPARE(member(d.getData(), u"strSifra").text(), QString("7  "));
}

void tst_DialogEdit::listDestroy_data()
{
    QTest::addColumn<Value>("field");      // AddCtrl arguments
    QTest::addColumn<QStringList>("gone"); // members that read as nothing after Destroy
    const QStringList common = {"Data", "Item", "Valid", "DoValid", "OnFocusIn", "OnFocusOut"};
    const Value query = TQuery::newObject();
    TQuery::from(query)->setQuery("select naziv, sifra from banke;");
    QTest::newRow("array") << Value::list("arrVrsta", "O", Value::list(Value::list("O - Osnovni", "O")))
                           << common;
    QTest::newRow("query") << Value::list("qryBanka", "205", query)
                           << common + QStringList{"Qry", "ColNames"};
}

void tst_DialogEdit::listDestroy()
{
    QFETCH(Value, field);
    QFETCH(QStringList, gone);
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    TDialogEdit d;
    add(d, field);
    const Value name = field.at(0);
    const Value control = d.item(name);
    QWidget *widget = d.control(1);
    widget->show();
    QVERIFY(!widget->isHidden());
    QCOMPARE(callMethod(control, u"Destroy").object().get(), control.object().get());
    QVERIFY(widget->isHidden());
    QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    for (const QString &m : gone)
        QVERIFY2(member(control, m).isNil(), qPrintable(m));
    QCOMPARE(dynOf(member(control, u"Parent")), static_cast<Dyn *>(&d));
    // The dialog still holds the control: reaching it and running the dialog stay safe.
    QVERIFY(zpv::setMember(control, u"Query", Value("select 1, 2;")));
    QVERIFY(zpv::setMember(control, u"Klijent", Value(7)));
    d.setData(name, field.at(1));
    const Value after = d.valueOf(1);
    QVERIFY(after.isNil() || TType::from(after)->count() == 0);
    whenShown(modal, [](TDialogEdit *d) { d->okButton()->click(); });
    QVERIFY(d.showModal());
    QVERIFY(modal.failures().isEmpty());
}

void tst_DialogEdit::screenshot()
{
    TDialogEdit d;
    d.setWindowTitle("Ispravka partnera");
    add(d, args10("strSifra", Value("00001")));
    add(d, args10("strNaziv", Value("Alfa d.o.o.         ")));
    add(d, args10("numRabat", Value(12.5), {}, Value("Rabat %"), Value("999.99")));
    add(d, args10("logAktivan", Value(true)));
    add(d, args10("datDatum", Value(QDate(2025, 3, 14))));
    add(d, Value::list("arrTip", Value("P"),
                       Value::list(Value::list("P - Pravno lice", "P"),
                                   Value::list("F - Fizičko lice", "F"))));
    add(d, args10("entPartner", Value()));
    d.create();
    ScriptedModalService modal;
    ScopedModalService scope(&modal);
    whenShown(modal, [](TDialogEdit *d) {
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        test::saveScreenshot(d, QStringLiteral("tdialogedit"));
        d->cancelButton()->click();
    });
    QVERIFY(!d.showModal());
}

QTEST_MAIN(tst_DialogEdit)
#include "tst_dialogedit.moc"
