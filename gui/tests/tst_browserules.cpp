#include "gui/browsecolors.h"
#include "gui/browserules.h"

#include <QTest>

using namespace zpv;
using namespace zpv::gui;


class tst_BrowseRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captions_data();
    void captions();
    void hiddenFields_data();
    void hiddenFields();
    void widths_data();
    void widths();
    void paddedTitles_data();
    void paddedTitles();
    void sortClicks_data();
    void sortClicks();
    void rgbTexts_data();
    void rgbTexts();
    void schemeNeedsAllTenColours();
    void shadesByExactName_data();
    void shadesByExactName();
    void filterItems_data();
    void filterItems();
};

void tst_BrowseRules::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("lower") << "naziv" << "Naziv";
    QTest::newRow("upper") << "NAZIV" << "Naziv";
    QTest::newRow("one letter") << "x" << "X";
    QTest::newRow("underscore") << "kol_ulaz" << "Kol_ulaz";
    QTest::newRow("serbian") << "šifra" << "Šifra";
}

void tst_BrowseRules::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QCOMPARE(headingCaption(name), caption);
}

void tst_BrowseRules::hiddenFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("oid") << "oid" << true;
    QTest::newRow("RecId any case") << "RecId" << true;
    QTest::newRow("id is a piece of the text") << "id" << true;
    QTest::newRow("d too") << "d" << true;
    QTest::newRow("sifra") << "sifra" << false;
    QTest::newRow("ids is not a piece") << "ids" << false;
}

void tst_BrowseRules::hiddenFields()
{
    QFETCH(QString, name);
    QFETCH(bool, hidden);
    QCOMPARE(isHiddenField(name), hidden);
}

void tst_BrowseRules::widths_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<Value>("picture");
    QTest::addColumn<int>("width"); // -1: none
    QTest::newRow("number, field longer than picture") << "N" << 12 << Value("999,999.99") << 12;
    QTest::newRow("number, picture longer") << "N" << 12 << Value("999,999,999.99") << 14;
    QTest::newRow("number without picture") << "N" << 12 << Value() << -1;
    QTest::newRow("text by count") << "C" << 40 << Value(25) << 25;
    QTest::newRow("text without entry") << "C" << 40 << Value("") << -1;
    QTest::newRow("unbounded text by count") << "M" << 0 << Value(40) << 40;
    QTest::newRow("date with picture") << "D" << 8 << Value("@D") << 10;
    QTest::newRow("logical takes its caption") << "L" << 1 << Value() << 6; // "Aktiv?"
}

void tst_BrowseRules::widths()
{
    QFETCH(QString, type);
    QFETCH(int, length);
    QFETCH(Value, picture);
    QFETCH(int, width);
    const std::optional<int> w = columnWidthChars(type.at(0).toLatin1(), length, picture,
                                                  QStringLiteral("Aktiv?"));
    QCOMPARE(w.value_or(-1), width);
}

void tst_BrowseRules::paddedTitles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<QString>("title");
    QTest::newRow("numeric padded left") << "iznos" << "999,999.99" << true << "     Iznos";
    QTest::newRow("text padded right") << "naziv" << "XXXXXXXXXX" << false << "Naziv     ";
    QTest::newRow("no picture") << "naziv" << "" << false << "Naziv";
    QTest::newRow("picture shorter") << "naziv" << "999" << true << "Naziv";
}

void tst_BrowseRules::paddedTitles()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(bool, numeric);
    QFETCH(QString, title);
    QCOMPARE(paddedTitle(name, picture, numeric), title);
}

// A click is "N" plain, "S" with Shift, "C" with Ctrl, then ":" and the caption.
void tst_BrowseRules::sortClicks_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("clause");
    QTest::addColumn<QString>("states"); // state of Naziv and Sifra
    QTest::newRow("nothing") << QStringList{} << "RecId asc" << "00";
    QTest::newRow("three clicks") << QStringList{"N:Naziv", "N:Naziv", "N:Naziv"} << "Naziv asc"
                                  << "10";
    QTest::newRow("two clicks") << QStringList{"N:Naziv", "N:Naziv"} << "Naziv des" << "20";
    QTest::newRow("another column resets") << QStringList{"N:Naziv", "N:Sifra"} << "Sifra asc"
                                           << "01";
    QTest::newRow("shift keeps the first order")
        << QStringList{"N:Naziv", "S:Sifra"} << "Naziv asc" << "11";
    QTest::newRow("ctrl on the first hands over")
        << QStringList{"N:Naziv", "S:Sifra", "S:Sifra", "C:Naziv"} << "Sifra des" << "02";
    QTest::newRow("ctrl on the only one restores the query order")
        << QStringList{"N:Naziv", "C:Naziv"} << "RecId asc" << "00";
    QTest::newRow("ctrl on an unsorted column") << QStringList{"C:Naziv"} << "RecId asc" << "00";
}

void tst_BrowseRules::sortClicks()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, clause);
    QFETCH(QString, states);
    SortList list;
    for (const QString &c : clicks)
        list.click(c.mid(2), c.at(0) == u'S', c.at(0) == u'C');
    QCOMPARE(list.clause(), clause);
    QCOMPARE(QString::number(list.state("Naziv")) + QString::number(list.state("Sifra")), states);
}

void tst_BrowseRules::rgbTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour"); // invalid: refused
    QTest::newRow("array text") << "{255,0,0}" << QColor(255, 0, 0);
    QTest::newRow("blanks") << " { 1 , 2 ,3 } " << QColor(1, 2, 3);
    QTest::newRow("above 255") << "{256,0,0}" << QColor();
    QTest::newRow("two components") << "{1,2}" << QColor();
    QTest::newRow("an expression is not evaluated") << "{1+1,2,3}" << QColor();
    QTest::newRow("empty") << "" << QColor();
}

void tst_BrowseRules::rgbTexts()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    const std::optional<QColor> c = parseRgbText(text);
    QCOMPARE(c.has_value(), colour.isValid());
    if (c)
        QCOMPARE(*c, colour);
}

void tst_BrowseRules::schemeNeedsAllTenColours()
{
    std::array<QString, ColorScheme::Count> texts;
    texts.fill(QStringLiteral("{1,2,3}"));
    texts[ColorScheme::SelBg] = QStringLiteral("{255,0,0}");
    const std::optional<ColorScheme> s = ColorScheme::fromTexts(texts);
    QVERIFY(s);
    QCOMPARE((*s)[ColorScheme::SelBg], QColor(255, 0, 0));
    texts[ColorScheme::DatFg] = QString();
    QVERIFY(!ColorScheme::fromTexts(texts));

    const ColorScheme b = ColorScheme::builtIn();
    QCOMPARE(b[ColorScheme::SelBg], QColor(173, 181, 206));
    QCOMPARE(b.rowBackground(1), b[ColorScheme::DatEx]);
}

void tst_BrowseRules::shadesByExactName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("cursor");
    QTest::newRow("red") << "red" << QColor(255, 128, 128);
    QTest::newRow("yellow") << "yellow" << QColor(255, 255, 128);
    QTest::newRow("capital is grey") << "Red" << QColor(128, 128, 128);
    QTest::newRow("empty is grey") << "" << QColor(128, 128, 128);
}

void tst_BrowseRules::shadesByExactName()
{
    QFETCH(QString, name);
    QFETCH(QColor, cursor);
    QCOMPARE(ShadeScheme::byName(name).cursor, cursor);
}

void tst_BrowseRules::filterItems_data()
{
    QTest::addColumn<QList<Value>>("values");
    QTest::addColumn<Value>("picture");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("logicals, false first")
        << QList<Value>{true, false, true} << Value() << QStringList{"F", "T"};
    QTest::newRow("dates in date order")
        << QList<Value>{QDate(2024, 2, 1), QDate(2023, 12, 31), QDate(2024, 2, 1)} << Value()
        << QStringList{"31.12.2023", "01.02.2024"};
    QTest::newRow("numbers without text picture are not listed")
        << QList<Value>{1.0, 2.0} << Value(10) << QStringList{};
    QTest::newRow("texts in Serbian order")
        << QList<Value>{"Čačak", "Cer", "Ćuprija", "Cer"} << Value()
        << QStringList{"Cer", "Čačak", "Ćuprija"};
}

void tst_BrowseRules::filterItems()
{
    QFETCH(QList<Value>, values);
    QFETCH(Value, picture);
    QFETCH(QStringList, items);
    QStringList got;
    for (const Value &v : distinctSorted(values)) {
        if (const std::optional<QString> t = filterItemText(v, picture))
            got.append(*t);
    }
    QCOMPARE(got, items);
}

QTEST_GUILESS_MAIN(tst_BrowseRules)
#include "tst_browserules.moc"
