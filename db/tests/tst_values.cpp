#include "db/pgvalue.h"
#include "db/placeholders.h"

#include "platform/dyn.h"
#include "platform/script/script.h"
#include "platform/script/variables.h"

#include <QtTest>

#include <cmath>

using namespace zpv;

namespace {
struct Thing final : Dyn
{
    QString className() const override { return QStringLiteral("Thing"); }
};
} // namespace

class tst_Values : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pgData_data();
    void pgData();
    void hexDecoding_data();
    void hexDecoding();
    void cellConversion_data();
    void cellConversion();
    void placeholders_data();
    void placeholders();
    void placeholdersByReference_data();
    void placeholdersByReference();
};

void tst_Values::pgData_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("literal");
    QTest::newRow("quote doubled") << Value("O'Brien") << "'O''Brien'";
    QTest::newRow("marker text is escaped like any text")
        << Value("*BLOB_DATA*ab'c") << "'*BLOB_DATA*ab''c'";
    QTest::newRow("empty text") << Value("") << "''";
    QTest::newRow("blanks kept") << Value("  a  ") << "'  a  '";
    QTest::newRow("backslash in an E literal") << Value("a\\b'") << "E'a\\\\b'''";
    QTest::newRow("NUL as an escape the server refuses")
        << Value(QString::fromUtf16(u"a\0b", 3)) << "E'a\\000b'";
    QTest::newRow("nil") << Value() << "NULL";
    QTest::newRow("empty date") << Value::emptyDate() << "NULL";
    QTest::newRow("date") << Value(QDate(2024, 3, 7)) << "'2024-03-07'";
    QTest::newRow("true") << Value(true) << "true";
    QTest::newRow("negative") << Value(-3.5) << "(-3.5)";
    QTest::newRow("NaN") << Value(std::nan("")) << "NULL";
    QTest::newRow("infinity") << Value(-HUGE_VAL) << "NULL";
    QTest::newRow("object") << Value(ObjectPtr(std::make_shared<Thing>())) << "NULL";
    QTest::newRow("integer") << Value(15) << "15";
    QTest::newRow("cents") << Value(0.29) << "0.29";
    QTest::newRow("array") << Value::list("a", Value(), 2) << "array['a',NULL,2]";
    QTest::newRow("empty array") << Value::array() << "'{}'";
    QTest::newRow("nested empty") << Value::list(Value::array()) << "array['{}']";
    QTest::newRow("bytes") << Value::bytes(QByteArray("\x00\x01'", 3))
                           << "E'\\\\x000127'::bytea";
}

void tst_Values::pgData()
{
    QFETCH(Value, value);
    QFETCH(QString, literal);
    QCOMPARE(PGDATA(value), literal);
}

void tst_Values::hexDecoding_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<double>("number");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ff") << "ff" << 255.0 << QByteArray("\xff");
    QTest::newRow("FF") << "FF" << 255.0 << QByteArray("\xff");
    QTest::newRow("10") << "10" << 16.0 << QByteArray("\x10");
    QTest::newRow("empty") << "" << 0.0 << QByteArray();
    QTest::newRow("ABC") << "414243" << double(0x414243) << QByteArray("ABC");
    QTest::newRow("odd length") << "4" << 4.0 << QByteArray("\x04");
    QTest::newRow("not a digit counts 0") << "4x" << 64.0 << QByteArray("\x40");
}

void tst_Values::hexDecoding()
{
    QFETCH(QString, hex);
    QFETCH(double, number);
    QFETCH(QByteArray, bytes);
    QCOMPARE(PGHEXTODEC(hex), number);
    QCOMPARE(PGDECODE(hex), bytes);
}

void tst_Values::cellConversion_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("group");
    QTest::addColumn<Value>("expected");
    const int N = int(PgTypeGroup::Number), D = int(PgTypeGroup::Date),
              L = int(PgTypeGroup::Logical), C = int(PgTypeGroup::Text),
              T = int(PgTypeGroup::Timestamp), X = int(PgTypeGroup::None);
    QTest::newRow("numeric") << QByteArray("12.50") << N << Value(12.5);
    QTest::newRow("null number") << QByteArray("") << N << Value(0.0);
    QTest::newRow("negative") << QByteArray("-1234.05") << N << Value(-1234.05);
    QTest::newRow("tenth") << QByteArray("0.1") << N << Value(0.1);
    QTest::newRow("no integer part") << QByteArray(".25") << N << Value(0.25);
    QTest::newRow("blanks and plus") << QByteArray("  +3") << N << Value(3.0);
    QTest::newRow("leading part only") << QByteArray("123abc") << N << Value(123.0);
    QTest::newRow("exponent not read") << QByteArray("1e5") << N << Value(1.0);
    QTest::newRow("beyond 2^53") << QByteArray("9007199254740993") << N
                                 << Value(9007199254740992.0);
    QTest::newRow("twenty digits") << QByteArray("12345678901234567890.5") << N
                                   << Value(12345678901234567890.5);
    QTest::newRow("many decimals") << QByteArray("0.000000000000000000001234") << N
                                   << Value(0.000000000000000000001234);
    QTest::newRow("sign alone") << QByteArray("-") << N << Value(0.0);
    QTest::newRow("sql dmy date") << QByteArray("07/03/2024") << D << Value(QDate(2024, 3, 7));
    QTest::newRow("iso date") << QByteArray("2024-03-07") << D << Value(QDate(2024, 3, 7));
    QTest::newRow("null date") << QByteArray("") << D << Value::emptyDate();
    QTest::newRow("leap day") << QByteArray("29/02/2024") << D << Value(QDate(2024, 2, 29));
    QTest::newRow("no leap day") << QByteArray("29/02/2023") << D << Value::emptyDate();
    QTest::newRow("century leap day") << QByteArray("2000-02-29") << D
                                      << Value(QDate(2000, 2, 29));
    QTest::newRow("century without one") << QByteArray("1900-02-29") << D << Value::emptyDate();
    QTest::newRow("31st of a short month") << QByteArray("31/04/2024") << D << Value::emptyDate();
    QTest::newRow("day zero") << QByteArray("00/01/2024") << D << Value::emptyDate();
    QTest::newRow("month 13") << QByteArray("01/13/2024") << D << Value::emptyDate();
    QTest::newRow("first year") << QByteArray("0001-01-01") << D << Value(QDate(1, 1, 1));
    QTest::newRow("last day") << QByteArray("31/12/9999") << D << Value(QDate(9999, 12, 31));
    QTest::newRow("t") << QByteArray("t") << L << Value(true);
    QTest::newRow("f") << QByteArray("f") << L << Value(false);
    QTest::newRow("null logical") << QByteArray("") << L << Value();
    QTest::newRow("bpchar keeps blanks") << QByteArray("ab   ") << C << Value("ab   ");
    QTest::newRow("long ascii") << QByteArray("Opis stavke broj 12345") << C
                                << Value("Opis stavke broj 12345");
    QTest::newRow("utf-8 after eight ascii") << QByteArray("Artikal čćžšđ") << C
                                            << Value(QStringLiteral("Artikal čćžšđ"));
    QTest::newRow("utf-8 at the end") << QByteArray("abcdefghijklmnoš") << C
                                      << Value(QStringLiteral("abcdefghijklmnoš"));
    QTest::newRow("timestamp") << QByteArray("07/03/2024 08:09:10.123456") << T
                               << Value("07.03.2024 08:09:10");
    QTest::newRow("unknown type") << QByteArray("x") << X << Value();
}

void tst_Values::cellConversion()
{
    QFETCH(QByteArray, text);
    QFETCH(int, group);
    QFETCH(Value, expected);
    const Value got = cellValue(text.constData(), int(text.size()), PgTypeGroup(group));
    QVERIFY2(got.identical(expected), qPrintable(got.toDisplayString()));
}

void tst_Values::placeholders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("values");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set trims and quotes") << "set" << "where nspname=Var1;" << Value::list(" root ")
                                          << "where nspname='root';";
    QTest::newRow("set doubles quotes") << "set" << "x=Var1" << Value::list("O'Brien")
                                        << "x='O''Brien'";
    QTest::newRow("set kinds") << "set" << "Var1,Var2,Var3,Var4|"
                               << Value::list(Value::emptyDate(), true, 7, Value())
                               << "NULL,true,7,NULL|";
    QTest::newRow("set width two digits")
        << "set" << "Var01 Var12 Var1 "
        << Value::list(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12) << "1 12 Var1 ";
    QTest::newRow("inserted text is not searched again")
        << "set" << "a=Var1 b=Var2" << Value::list("Var2", "x") << "a='Var2' b='x'";
    QTest::newRow("set without values") << "set" << "Var1" << Value::array() << "Var1";
    QTest::newRow("var plain") << "var" << "in (Var1)" << Value::list(" 'a','b' ") << "in ('a','b')";
    QTest::newRow("tra keeps blanks") << "tra" << "select Trans1" << Value::list(" x") << "select  x";
    QTest::newRow("tra then set")
        << "traset" << "where Trans1" << Value::list("a=Var1") << "where a='v'";
    // Inside a quoted literal of the template every kind gets that literal's quoting.
    QTest::newRow("set inside a literal") << "set" << "x='Var1'" << Value::list(" O'Brien ")
                                          << "x='O''Brien'";
    QTest::newRow("set inside a search pattern")
        << "set" << "naziv ilike '%Var1%'" << Value::list("50%_x'") << "naziv ilike '%50\\%\\_x''%'";
    QTest::newRow("set in a concatenated pattern")
        << "set" << "a like '%'||Var1||'%' and b=Var1" << Value::list("5%")
        << "a like '%'||E'5\\\\%'||'%' and b='5%'";
    QTest::newRow("set inside an E literal") << "set" << "E'Var1'" << Value::list("\\'")
                                             << "E'\\\\'''";
    QTest::newRow("set negative number") << "set" << "1-Var1" << Value::list(-1) << "1-(-1)";
    QTest::newRow("var inside a literal")
        << "var" << "in (Var1) or x='Var1'" << Value::list("x'); delete from godina; --")
        << "in (x'); delete from godina; --) or x='x''); delete from godina; --'";
    QTest::newRow("tra inside a literal") << "tra" << "'Trans1'" << Value::list("a'b") << "'a''b'";
    QTest::newRow("comments, names and $$ bodies untouched")
        << "set" << "-- Var1\r\n\"Var1\" /* Var1 */ $$Var1$$ Var1" << Value::list("v")
        << "-- Var1\r\n\"Var1\" /* Var1 */ $$Var1$$ 'v'";
}

void tst_Values::placeholders()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(Value, values);
    QFETCH(QString, expected);
    const ValueList list = values.isArray() ? *values.arrayPtr() : ValueList{};
    QStringList fragments;
    for (const Value &v : list)
        fragments << v.text();
    if (kind == QLatin1String("set"))
        toPgSet(text, list);
    else if (kind == QLatin1String("var"))
        toPgVar(text, list);
    else if (kind == QLatin1String("tra"))
        toPgTra(text, fragments);
    else {
        toPgTra(text, fragments);
        toPgSet(text, {Value("v")});
    }
    QCOMPARE(text, expected);
}

// Scripts call the three by name with the template variable passed by reference.
void tst_Values::placeholdersByReference_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<Value>("initial");  // of the private cSql
    QTest::addColumn<Value>("variable"); // cSql afterwards
    QTest::addColumn<Value>("result");
    const Value tpl("where nspname=Var1;");
    const Value filled("where nspname='root';");
    QTest::newRow("set fills the variable") << "_TOPGSET(@cSql, {' root '})" << tpl << filled << filled;
    QTest::newRow("var fills the variable")
        << "_TOPGVAR(@cSql, {' 1,2 '})" << Value("in (Var1)") << Value("in (1,2)") << Value("in (1,2)");
    QTest::newRow("tra then set, as the search list does")
        << "_TOPGTRA(@cSql, {'a=Var1', 'b=Var2'}), _TOPGSET(@cSql, {'x', 2})"
        << Value("where Trans1 and Trans2") << Value("where a='x' and b=2") << Value("where a='x' and b=2");
    QTest::newRow("by value leaves the variable") << "_TOPGSET(cSql, {'root'})" << tpl << tpl << filled;
    QTest::newRow("block parameter")
        << "Eval({|c| _TOPGSET(@c, {'root'}), c}, cSql)" << tpl << tpl << filled;
    QTest::newRow("through DllCall")
        << "DllCall('POSTGRESQL',, '_TOPGSET', @cSql, {'root'})" << tpl << filled << filled;
    QTest::newRow("a variable without text is left alone")
        << "_TOPGSET(@cSql, {'root'})" << Value() << Value() << Value("");
}

void tst_Values::placeholdersByReference()
{
    QFETCH(QString, script);
    QFETCH(Value, initial);
    QFETCH(Value, variable);
    QFETCH(Value, result);
    script::PrivateScope scope;
    scope.declare(QStringLiteral("cSql"), initial);
    const Result<Value> got = script::evaluate(script);
    QVERIFY2(got.ok(), qPrintable(got.ok() ? QString() : got.error().message));
    QVERIFY2(got.value().identical(result), qPrintable(got.value().toDisplayString()));
    const Value now = script::variable(u"cSql").value_or(Value(false));
    QVERIFY2(now.identical(variable), qPrintable(now.toDisplayString()));
}

QTEST_GUILESS_MAIN(tst_Values)
#include "tst_values.moc"
