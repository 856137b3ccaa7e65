#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include "platform/codeblock.h"
#include "platform/modalservice.h"

#include <QtTest>

using namespace zpv;

// One cursor step of a result set and where it must leave the cursor.
struct Step
{
    QString op; // skip, top, bottom, goto, pos
    int arg;
    int returned; // INT_MIN: not checked
    int cur;
    bool bof;
    bool eof;
};
Q_DECLARE_METATYPE(QList<Step>)

class tst_Result : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cursor_data();
    void cursor();
    void typedReads_data();
    void typedReads();
    void missingFieldShowsTheNameAndGivesNil_data();
    void missingFieldShowsTheNameAndGivesNil();
    void pgGet_data();
    void pgGet();
    void tableStructureOfAnUnlistedType();
    void tableWithoutAQueryIsEmptyWithoutRows();
    void typesListsTheFifteenArrayTypesInOidOrder();

private:
    test::TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_Result::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    setModalService(&m_modal);
}

void tst_Result::init()
{
    m_modal = ScriptedModalService();
}

void tst_Result::cursor_data()
{
    constexpr int any = INT_MIN;
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<Step>>("steps");
    QTest::newRow("walk of three rows")
        << 3
        << QList<Step>{{"skip", 1, 1, 1, false, false},
                       {"skip", 1, 1, 2, false, false},
                       {"skip", 1, 0, 2, false, true}};
    QTest::newRow("skips past both ends of ten rows")
        << 10
        << QList<Step>{{"skip", 1, 1, 1, false, false},
                       {"skip", -5, -1, 0, true, false},
                       {"skip", 1, 1, 1, false, false},
                       {"skip", 20, 8, 9, false, true},
                       {"skip", 0, 0, 9, false, false}};
    QTest::newRow("goto and positions of ten rows")
        << 10
        << QList<Step>{{"goto", 2, 2, 2, false, false},
                       {"goto", 99, 2, 2, false, true},
                       {"goto", -1, 2, 2, true, false},
                       {"pos", 50, 5, 5, true, false},
                       {"pos", 100, 9, 9, true, false},
                       {"bottom", 0, any, 9, false, false},
                       {"top", 0, any, 0, false, false}};
    QTest::newRow("no rows")
        << 0
        << QList<Step>{{"top", 0, any, -1, false, true},
                       {"skip", 1, 0, -1, true, true},
                       {"bottom", 0, any, -1, false, false}};
}

void tst_Result::cursor()
{
    QFETCH(int, rows);
    QFETCH(QList<Step>, steps);
    const ResultPtr r =
        PGUSE(nullptr, Value(QStringLiteral("select g from generate_series(1, %1) g;").arg(rows)));
    QVERIFY(r);
    QCOMPARE(r->curTuple(), 0);
    QCOMPARE(r->eof(), rows == 0);
    QCOMPARE(r->bof(), rows == 0);
    QCOMPARE(r->recNo(), rows == 0 ? 1 : 0);
    for (const Step &s : steps) {
        int got = INT_MIN;
        if (s.op == QLatin1String("skip"))
            got = r->skip(s.arg);
        else if (s.op == QLatin1String("goto"))
            got = r->goTo(s.arg);
        else if (s.op == QLatin1String("pos"))
            got = r->goPosition(s.arg);
        else if (s.op == QLatin1String("top"))
            r->goTop();
        else
            r->goBottom();
        const QByteArray where = (s.op + u' ' + QString::number(s.arg)).toUtf8();
        if (s.returned != INT_MIN)
            QVERIFY2(got == s.returned, where);
        QVERIFY2(r->curTuple() == s.cur, where);
        QVERIFY2(r->bof() == s.bof, where);
        QVERIFY2(r->eof() == s.eof, where);
    }
    if (rows == 0)
        QCOMPARE(r->position(), 0.0);
    PGCLOSE(r);
    PGCLOSE(r); // a second close does nothing
    QVERIFY(r->isDestroyed());
}

void tst_Result::typedReads_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<Value>("value");
    QTest::addColumn<Value>("noRows");
    QTest::newRow("numeric") << "12.50::numeric" << Value(12.5) << Value(0);
    QTest::newRow("int4") << "17" << Value(17) << Value(0);
    QTest::newRow("date") << "'2024-03-07'::date" << Value(QDate(2024, 3, 7)) << Value::emptyDate();
    QTest::newRow("timestamp") << "'2024-03-07 08:09:10.123456'::timestamp"
                               << Value("07.03.2024 08:09:10") << Value("");
    QTest::newRow("bpchar") << "'ab'::char(5)" << Value("ab   ") << Value("");
    QTest::newRow("text") << "'Mleko'::text" << Value("Mleko") << Value("");
    QTest::newRow("true") << "true" << Value(true) << Value(false);
    QTest::newRow("false") << "false" << Value(false) << Value(false);
    QTest::newRow("null bool") << "null::bool" << Value() << Value(false);
    QTest::newRow("null numeric") << "null::numeric" << Value(0) << Value(0);
    QTest::newRow("null date") << "null::date" << Value::emptyDate() << Value::emptyDate();
    QTest::newRow("varchar is unlisted") << "'x'::varchar" << Value() << Value();
    QTest::newRow("int4 array is unlisted") << "array[1,2]" << Value() << Value();
}

void tst_Result::typedReads()
{
    QFETCH(QString, select);
    QFETCH(Value, value);
    QFETCH(Value, noRows);
    const ResultPtr r = PGUSE(nullptr, Value(QStringLiteral("select %1 as v;").arg(select)));
    QVERIFY(r && r->exist());
    QVERIFY(valuesEqual(r->fieldGet(Value("V")), value, true).value_or(false));
    QVERIFY(valuesEqual(r->fieldGet(Value(1)), value, true).value_or(false));
    QCOMPARE(r->fieldGet(Value("v")).valType(), value.valType());
    PGCLOSE(r);
    const ResultPtr none =
        PGUSE(nullptr, Value(QStringLiteral("select %1 as v where false;").arg(select)));
    QVERIFY(none && !none->exist());
    QCOMPARE(none->fieldGet(Value("v")).valType(), noRows.valType());
    QVERIFY(valuesEqual(none->fieldGet(Value("v")), noRows, true).value_or(false));
    QCOMPARE(none->fieldValue(Value("v")), QString());
    PGCLOSE(none);
    QVERIFY(m_modal.seen().isEmpty());
}

void tst_Result::missingFieldShowsTheNameAndGivesNil_data()
{
    QTest::addColumn<Value>("field");
    QTest::addColumn<QString>("shown");
    QTest::newRow("leading blank") << Value(" naziv") << "Trazeno polje ne postoji [ naziv] !";
    QTest::newRow("number 0") << Value(0) << "Trazeno polje ne postoji [0] !";
    QTest::newRow("unknown") << Value("cena") << "Trazeno polje ne postoji [cena] !";
}

void tst_Result::missingFieldShowsTheNameAndGivesNil()
{
    QFETCH(Value, field);
    QFETCH(QString, shown);
    const ResultPtr r = PGUSE(nullptr, Value("select 17 as sifra, 'Mleko'::text as naziv, "
                                             "'x'::text as naziv;"));
    QVERIFY(r);
    QVERIFY(r->fieldGet(field).isNil());
    QCOMPARE(m_modal.seen().size(), 1);
    QCOMPARE(m_modal.seen().at(0).title, QStringLiteral("Paznja"));
    QCOMPARE(m_modal.seen().at(0).text, shown);
    QCOMPARE(r->fieldValue(field), QString());
    QVERIFY(evalValue(r->fieldBlock(field.toDisplayString())).text().isEmpty());
    QCOMPARE(m_modal.seen().size(), 1); // only FieldGet speaks
    // Two columns of one name: the first wins.
    QCOMPARE(r->fieldGet(Value("NAZIV")).text(), QStringLiteral("Mleko"));
    const Value pairs = r->getData();
    QCOMPARE(pairs.size(), 3);
    QCOMPARE(pairs.at(0).at(0).text(), QStringLiteral("sifra"));
    QCOMPARE(pairs.at(0).at(1).number(), 17.0);
    PGCLOSE(r);
}

void tst_Result::pgGet_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Value>("value");
    QTest::newRow("one row") << "select 5, 'x';" << Value(5);
    QTest::newRow("two rows") << "select g from generate_series(5, 7, 2) g;" << Value::list(5, 7);
    QTest::newRow("no row int") << "select 1 where false;" << Value(0);
    QTest::newRow("no row numeric") << "select 1.5 where false;" << Value(0);
    QTest::newRow("no row date") << "select current_date where false;" << Value::emptyDate();
    QTest::newRow("no row bool") << "select true where false;" << Value(false);
    QTest::newRow("no row text") << "select 'a'::text where false;" << Value("");
    QTest::newRow("no row timestamp") << "select localtimestamp where false;" << Value();
    QTest::newRow("null bool") << "select null::bool;" << Value();
    QTest::newRow("null numeric") << "select null::numeric;" << Value(0);
}

void tst_Result::pgGet()
{
    QFETCH(QString, sql);
    QFETCH(Value, value);
    const Value got = PGGET(nullptr, Value(sql));
    QCOMPARE(got.valType(), value.valType());
    if (value.isArray()) {
        QCOMPARE(got.size(), value.size());
        for (int i = 0; i < value.size(); ++i)
            QCOMPARE(got.at(i).number(), value.at(i).number());
    } else {
        QVERIFY(valuesEqual(got, value, true).value_or(false));
    }
}

void tst_Result::tableStructureOfAnUnlistedType()
{
    auto ds = TPgTable::create(nullptr, Value("select 'abc'::varchar as v, 12.50 as n;"), QString());
    ds->load();
    const Value s = Value(ds->structure());
    QCOMPARE(s.at(0).at(1).text(), QString()); // no kind of its own
    QCOMPARE(s.at(0).at(2).number(), 0.0);     // and no width from the first row
    QCOMPARE(s.at(0).at(3).number(), 0.0);
    QCOMPARE(s.at(1).at(2).number(), 5.0);
    QCOMPARE(s.at(1).at(3).number(), 2.0);
}

void tst_Result::tableWithoutAQueryIsEmptyWithoutRows()
{
    auto ds = TPgTable::create(nullptr, Value(), QStringLiteral("t_x"));
    m_modal.answer(1);
    ds->load();
    QCOMPARE(m_modal.seen().size(), 1);
    QCOMPARE(m_modal.seen().at(0).title, QStringLiteral("Paznja"));
    QCOMPARE(m_modal.seen().at(0).text, QStringLiteral("Zadati upit nije ispravan !"));
    Value created;
    QVERIFY(ds->getMember(u"Created", created) && created.logical());
    Value data;
    QVERIFY(ds->getMember(u"Data", data));
    QCOMPARE(data.size(), 0); // not even the blank row
    QCOMPARE(ds->rowCount(), 0);
    QVERIFY(ds->eof() && ds->bof());
    QVERIFY(evalValue(ds->block(1)).isNil());
    QCOMPARE(ds->get(Value("x")).text(), QStringLiteral("NIL"));
}

void tst_Result::typesListsTheFifteenArrayTypesInOidOrder()
{
    auto conn = m_db.connectAgain(); // prepared like oPg: its list is loaded once
    QVERIFY(conn);
    const ValueList types = *conn->types();
    QCOMPARE(int(types.size()), 15);
    for (size_t i = 1; i < types.size(); ++i)
        QVERIFY(types[i - 1].at(0).number() < types[i].at(0).number());
    QCOMPARE(types[0].at(1).text(), QStringLiteral("_bool")); // oid 16
    QVERIFY(PGTYPES(conn.get())); // appends, it does not start over
    QCOMPARE(int(conn->types()->size()), 30);
    QVERIFY(m_modal.seen().isEmpty());
}

QTEST_GUILESS_MAIN(tst_Result)
#include "tst_result.moc"
