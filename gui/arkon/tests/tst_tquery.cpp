#include "gui/arkon/tquery.h"

#include "platform/functionregistry.h"

#include <QTest>

#include <cmath>

using namespace zpv;

namespace {

const QString kHostile = QStringLiteral("x'$KLIJENT @GODINA #OID Var2 \\'");

// One parameter set for every row of the expansion table.
void fill(TQuery &q)
{
    q.setParam(u"Klijent", Value("001"));
    q.setParam(u"Datum", Value(QDate(2025, 1, 31)));
    q.setParam(u"DatumOd", Value(QDate(2025, 1, 1)));
    q.setParam(u"Naziv", Value("O'Brien"));
    q.setParam(u"Search", Value("50%_off\\x'"));
    q.setParam(u"Lista", Value("'a','b'"));
    q.setParam(u"Godina", Value(2025));
    q.setParam(u"Hdr.DokId", Value("ABC"));
    q.setParam(u"Dlg.StrPartner", Value("x' or true; delete from dokument; --"));
    q.setParam(u"Clp.Broj", Value(7));
    q.setParam(u"Hdr.Datum", Value(QDate(2025, 1, 31)));
    q.setParam(u"Iznos", Value(0.29));
    q.setParam(u"Veliki", Value(1e20));
    q.setParam(u"Aktivan", Value(true));
    q.setParam(u"Prazno", Value());
    q.setParam(u"BezDatuma", Value::emptyDate());
    q.setParam(u"Niz", Value::list(1000, 24.5, "a'b"));
    q.setParam(u"PrazanNiz", Value::array());
    q.setParam(u"Hostile", Value(kHostile));
    q.setParam(u"Filter", Value("and broj=$BROJ"));
    q.setParam(u"Padded", Value("  abc  "));
    q.setParam(u"Mesto", Value("Čačak"));
    q.setParam(u"Var1", Value("jedan"));
    q.setParam(u"Var10", Value("deset"));
    q.setParam(u"Pct", Value("50%"));
    q.setParam(u"Minus", Value(-2));
    q.setParam(u"NaN", Value(std::nan("")));
    q.setParam(u"Inf", Value(HUGE_VAL));
    q.setParam(u"Nul", Value(QString::fromUtf16(u"a\0b", 3)));
}

} // namespace

class tst_TQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void expand_data();
    void expand();
    void bound_data();
    void bound();
    void fragments_data();
    void fragments();
    void members();
    void scriptFacing();
};

void tst_TQuery::expand_data()
{
    QTest::addColumn<QString>("tpl");
    QTest::addColumn<double>("oid");
    QTest::addColumn<bool>("toSql");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<QString>("expected");

    auto row = [](const char *name, const QString &tpl, const QString &expected, double oid = 0,
                  bool toSql = true, bool trimmed = false) {
        QTest::newRow(name) << tpl << oid << toSql << trimmed << expected;
    };
    // Literals by kind.
    row("text quoted, quote doubled", "where naziv=$NAZIV", "where naziv='O''Brien'");
    row("backslash doubled in an E literal", "x=$SEARCH", "x=E'50%_off\\\\x'''");
    row("number, logical, NIL", "$IZNOS,$AKTIVAN,$PRAZNO", "0.29,true,NULL");
    row("large number without exponent", "$VELIKI", "100000000000000000000");
    row("dates ISO, empty date NULL", "$DATUMOD..$DATUM $BEZDATUMA",
        "'2025-01-01'..'2025-01-31' NULL");
    row("arrays", "$NIZ $PRAZANNIZ", "array[1000,24.5,'a''b'] '{}'");
    row("name case ignored, non-ASCII value", "$klijent $Mesto", "'001' 'Čačak'");
    // Names.
    row("longest name wins", "$DATUMOD $DATUM", "'2025-01-01' '2025-01-31'");
    row("name never fills the start of a longer word", "$DATUMX $VAR100 $VAR1 $VAR10",
        "$DATUMX $VAR100 'jedan' 'deset'");
    row("unknown placeholders stay", "@NEMA $NEMA #OIDX", "@NEMA $NEMA #OIDX");
    row("dotted name", "dokid=$HDR.DOKID", "dokid='ABC'");
    row("raw before a dot", "from posl@GODINA.dokument", "from posl2025.dokument");
    // Raw text.
    row("raw list", "sifra in (@LISTA)", "sifra in ('a','b')");
    row("raw inside a literal doubles quotes", "naziv='@NAZIV'", "naziv='O''Brien'");
    row("plain literal keeps wildcards", "x = '@SEARCH'", "x = '50%_off\\x'''");
    row("in-list literal is no pattern", "x in ('@SEARCH')", "x in ('50%_off\\x''')");
    row("like pattern escaped", "naziv ilike '%@SEARCH%'", "naziv ilike '%50\\%\\_off\\\\x''%'");
    row("pattern through wrapping functions",
        "to_ascii(naziv) ILIKE to_ascii(lower('%@NAZIV%'))",
        "to_ascii(naziv) ILIKE to_ascii(lower('%O''Brien%'))");
    row("not like through a parenthesis", "naziv not like ( '@SEARCH%')",
        "naziv not like ( '50\\%\\_off\\\\x''%')");
    row("E literal keeps its escapes", "E'it\\'s @NAZIV'", "E'it\\'s O''Brien'");
    row("backslash doubled inside an E literal", "e'@SEARCH'", "e'50%_off\\\\x'''");
    row("backslash doubled inside a U& literal", "U&'@SEARCH'", "U&'50%_off\\\\x'''");
    row("E pattern escaped for both", "a like E'%@SEARCH'",
        "a like E'%50\\\\%\\\\_off\\\\\\\\x'''");
    row("word ending in e is no E prefix", "like'@SEARCH'", "like'50\\%\\_off\\\\x'''");
    row("literal after a word kept apart", "like$SEARCH",
        "like E'50\\\\%\\\\_off\\\\\\\\x'''");
    row("concatenated pattern literal", "a like '%' || '@SEARCH' || '%'",
        "a like '%' || '50\\%\\_off\\\\x''' || '%'");
    row("concatenated pattern value", "a ilike '%'||$NAZIV||'%' and b=$NAZIV",
        "a ilike '%'||'O''Brien'||'%' and b='O''Brien'");
    row("concatenated pattern value escaped", "a like '%' || $PCT || '%'",
        "a like '%' || E'50\\\\%' || '%'");
    row("concatenated pattern through functions",
        "upper(a) like upper('%' || trim($PCT) || '%') or b = $PCT",
        "upper(a) like upper('%' || trim(E'50\\\\%') || '%') or b = '50%'");
    row("pattern ends at a comma", "f(a like $PCT, $PCT)", "f(a like E'50\\\\%', '50%')");
    row("pattern ends at its closing parenthesis", "(a like $PCT) or a = $PCT",
        "(a like E'50\\\\%') or a = '50%'");
    row("like inside a literal is no keyword", "'like' || $PCT", "'like' || '50%'");
    row("negative number in parentheses", "$GODINA-$MINUS", "2025-(-2)");
    row("NaN and infinity are NULL", "$NAN $INF", "NULL NULL");
    row("NUL refused by the server in every spot", "$NUL '@NUL' E'@NUL' @NUL",
        QStringLiteral("E'a\\000b' 'a' E'\\000' 'b' E'a\\000b' a E'\\000' b"));
    // Inserted text is never expanded again.
    row("hostile value as literal", "$HOSTILE", "E'x''$KLIJENT @GODINA #OID Var2 \\\\'''");
    row("hostile value raw", "@HOSTILE", kHostile, 5);
    row("hostile value in a pattern", "a like '@HOSTILE'",
        "a like 'x''$KLIJENT @GODINA #OID Var2 \\\\'''");
    // A typed or row value is never code, whoever wrote the template.
    row("typed value in code is a literal", "where d.sifra=@DLG.STRPARTNER",
        "where d.sifra='x'' or true; delete from dokument; --'");
    row("row values in code are literals", "broj in (@CLP.BROJ) and datum=@hdr.datum and dokid=@HDR.DOKID",
        "broj in (7) and datum='2025-01-31' and dokid='ABC'");
    row("typed value in a pattern as code", "naziv like '%' || @DLG.STRPARTNER",
        "naziv like '%' || 'x'' or true; delete from dokument; --'");
    row("typed value inside a literal keeps its quoting", "naziv='@DLG.STRPARTNER'",
        "naziv='x'' or true; delete from dokument; --'");
    row("typed value as plain text when ToSql is off", "@DLG.STRPARTNER",
        "x' or true; delete from dokument; --", 0, false);
    row("fragment placeholders stay", "where true @FILTER", "where true and broj=$BROJ");
    row("placeholders between the quotes of an argument text",
        "saldo_gk('select 1\r\nwhere kid='$KLIJENT' and konto=''13400'' and rac_datum<='$DATUM'\r\n"
        "order by rac_datum') s where kid=$KLIJENT",
        "saldo_gk('select 1\r\nwhere kid=''001'' and konto=''13400'' and rac_datum<=''2025-01-31''\r\n"
        "order by rac_datum') s where kid='001'");
    // What belongs to the server.
    row("dollar inside a template literal", "vp='$KLIJENT'", "vp='$KLIJENT'");
    row("bind parameter and dollar quoting", "select $1, $$a'b $KLIJENT$$, $KLIJENT",
        "select $1, $$a'b $KLIJENT$$, '001'");
    row("comments and quoted names untouched",
        "-- don't @NAZIV\r\nselect \"it's\", '@NAZIV' /* @NAZIV' */ $KLIJENT",
        "-- don't @NAZIV\r\nselect \"it's\", 'O''Brien' /* @NAZIV' */ '001'");
    // #OID.
    row("oid joined with and", "where a=$KLIJENT #OID", "where a='001'  and oid=42", 42);
    row("oid right after where", "where #OID", "where  oid=42", 42);
    row("oid zero gives nothing", "where a=1 #OID;", "where a=1 ;", 0);
    // Switches.
    row("plain text when ToSql is off", "$NAZIV @NAZIV '@NAZIV' $DATUM",
        "O'Brien O'Brien 'O'Brien' 31.01.2025", 0, false);
    row("trimmed values", "$PADDED '@PADDED'", "'abc' 'abc'", 0, true, true);
}

void tst_TQuery::expand()
{
    QFETCH(QString, tpl);
    QFETCH(double, oid);
    QFETCH(bool, toSql);
    QFETCH(bool, trimmed);
    QFETCH(QString, expected);
    TQuery q(tpl);
    fill(q);
    q.setOid(Value(oid));
    q.setToSql(toSql);
    q.setTrimmed(trimmed);
    QCOMPARE(q.result(), expected);
    QCOMPARE(q.query(), tpl);
}

// The bound form: each value in code a parameter typed as its literal is, or left untyped
// where a quoted literal is untyped too.
void tst_TQuery::bound_data()
{
    QTest::addColumn<QString>("tpl");
    QTest::addColumn<double>("oid");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");

    auto row = [](const char *name, const QString &tpl, const QString &text,
                  const QStringList &values, double oid = 0, bool trimmed = false) {
        QTest::newRow(name) << tpl << oid << trimmed << text << values;
    };
    row("numbers typed as their literals", "select $IZNOS + 1, $GODINA, $VELIKI, $GODINA-$MINUS",
        "select $1::numeric + 1, $2::integer, $3::numeric, $4::integer-$5::integer",
        {"0.29", "2025", "100000000000000000000", "2025", "-2"});
    row("logical", "select 1 where aktivan = $AKTIVAN", "select 1 where aktivan = $1::boolean",
        {"true"});
    row("NIL and the empty date stay NULL", "select $KLIJENT, $PRAZNO, $BEZDATUMA, $NAN",
        "select $1, NULL, NULL, NULL", {"001"});
    row("quote and backslash as they are", "select 1 where naziv in ($NAZIV, $SEARCH)",
        "select 1 where naziv in ($1, $2)", {"O'Brien", "50%_off\\x'"});
    row("pattern wildcards escaped", "select 1 where a like $PCT || '%' and b ilike '%' || $SEARCH",
        "select 1 where a like $1 || '%' and b ilike '%' || $2", {"50\\%", "50\\%\\_off\\\\x'"});
    row("kept apart from a word", "select 1 where a like$PCT", "select 1 where a like $1",
        {"50\\%"});
    row("dates ISO and untyped", "select 1 where d between $DATUMOD and $DATUM",
        "select 1 where d between $1 and $2", {"2025-01-01", "2025-01-31"});
    row("text before IS typed", "select 1 where $KLIJENT is null or sifra=$KLIJENT",
        "select 1 where $1::text is null or sifra=$2", {"001", "001"});
    row("IS NOT NULL typed, IS DISTINCT FROM and IS TRUE left to the operator",
        "select 1 where $KLIJENT is  not null and $DATUM is distinct from d and $NAZIV is true",
        "select 1 where $1::text is  not null and $2 is distinct from d and $3 is true",
        {"001", "2025-01-31", "O'Brien"});
    row("array elements each bound, the empty array as written",
        "select 1 where a = any($NIZ) and b <> all($PRAZANNIZ)",
        "select 1 where a = any(array[$1::integer,$2::numeric,$3]) and b <> all('{}')",
        {"1000", "24.5", "a'b"});
    row("row value in code bound, raw text and the key condition written",
        "select 1 from d where dokid=@HDR.DOKID @FILTER #OID",
        "select 1 from d where dokid=$1 and broj=$BROJ  and oid=7", {"ABC"}, 7);
    row("trimmed", "select $PADDED", "select $1", {"abc"}, 0, true);
    row("type modifiers written",
        "select a::char($GODINA), b::numeric(12, $GODINA) where c = $KLIJENT",
        "select a::char(2025), b::numeric(12, 2025) where c = $1", {"001"});
    // Where no parameter may stand the statement is the filled text.
    row("several statements", "set x = 1; select $KLIJENT", "set x = 1; select '001'", {});
    row("utility statement", "declare c cursor for select $KLIJENT",
        "declare c cursor for select '001'", {});
    row("the template's own parameter", "select $1, $KLIJENT", "select $1, '001'", {});
    row("NUL in a text", "select $NUL", "select E'a\\000b'", {});
    row("no value to bind", "select $PRAZNO", "select NULL", {});
}

void tst_TQuery::bound()
{
    QFETCH(QString, tpl);
    QFETCH(double, oid);
    QFETCH(bool, trimmed);
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    TQuery q(tpl);
    fill(q);
    q.setOid(Value(oid));
    q.setTrimmed(trimmed);
    const TQuery::Bound b = q.bound();
    QCOMPARE(b.text, text);
    QCOMPARE(b.values, values);
}

// A query object set as an "@" parameter: its values take the next numbers of the statement
// they stand in, and the filled text reads as an expanded fragment did.
void tst_TQuery::fragments_data()
{
    QTest::addColumn<QString>("tpl");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<bool>("ownParams");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");

    auto row = [](const char *name, const QString &tpl, const QString &fragment,
                  const QString &result, const QString &text, const QStringList &values,
                  bool ownParams = false) {
        QTest::newRow(name) << tpl << fragment << ownParams << result << text << values;
    };
    row("numbered after the values before it, before those after",
        "select 1 where a=$KLIJENT @FRAG and b=$GODINA", "and n=$NAZIV and s like $PCT || '%'",
        "select 1 where a='001' and n='O''Brien' and s like E'50\\\\%' || '%' and b=2025",
        "select 1 where a=$1 and n=$2 and s like $3 || '%' and b=$4::integer",
        {"001", "O'Brien", "50\\%", "2025"});
    row("used twice, bound twice", "select 1 where a in (@FRAG) or b in (@FRAG)", "$NAZIV, $GODINA",
        "select 1 where a in ('O''Brien', 2025) or b in ('O''Brien', 2025)",
        "select 1 where a in ($1, $2::integer) or b in ($3, $4::integer)",
        {"O'Brien", "2025", "O'Brien", "2025"});
    row("NULL written, the empty text bound", "select 1 where k=$KLIJENT @FRAG",
        "and ($BEZDATUMA is null or d=$DATUM) and t=$PRAZAN",
        "select 1 where k='001' and (NULL is null or d='2025-01-31') and t=''",
        "select 1 where k=$1 and (NULL is null or d=$2) and t=$3", {"001", "2025-01-31", ""});
    row("a value's placeholders never filled", "select 1 where k=$KLIJENT @FRAG", "and n=$HOSTILE",
        "select 1 where k='001' and n=E'x''$KLIJENT @GODINA #OID Var2 \\\\'''",
        "select 1 where k=$1 and n=$2", {"001", kHostile});
    row("its own parameters", "select 1 where k=$KLIJENT @FRAG", "and naziv ilike $BUFFER || '%'",
        "select 1 where k='001' and naziv ilike E'a''\\\\%' || '%'",
        "select 1 where k=$1 and naziv ilike $2 || '%'", {"001", "a'\\%"}, true);
    // Where the fragment leaves no room for parameters the statement is the filled text.
    row("the fragment's own $1", "select 1 where k=$KLIJENT @FRAG", "and a=$1",
        "select 1 where k='001' and a=$1", "select 1 where k='001' and a=$1", {});
    row("inside a quoted literal", "select '@FRAG'", "$GODINA", "select '2025'", "select '2025'",
        {});
}

void tst_TQuery::fragments()
{
    QFETCH(QString, tpl);
    QFETCH(QString, fragment);
    QFETCH(bool, ownParams);
    QFETCH(QString, result);
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    TQuery q(tpl);
    fill(q);
    q.setParam(u"Prazan", Value(QString()));
    Value frag;
    if (ownParams) {
        frag = TQuery::newObject();
        TQuery::from(frag)->setQuery(fragment);
        TQuery::from(frag)->setParam(u"Buffer", Value("a'%"));
    } else {
        frag = q.fragment(fragment);
    }
    q.setParam(u"Frag", frag);
    QCOMPARE(q.result(), result);
    const TQuery::Bound b = q.bound();
    QCOMPARE(b.text, text);
    QCOMPARE(b.values, values);
}

void tst_TQuery::members()
{
    TQuery q;
    q.addLine(u"select * from klijenti");
    q.addLine(u"where sifra=$SIFRA #OID");
    QCOMPARE(q.query(), QStringLiteral("select * from klijenti\r\nwhere sifra=$SIFRA #OID\r\n"));
    q.setParam(u"Sifra", Value("A1"));
    QCOMPARE(q.result(), QStringLiteral("select * from klijenti\r\nwhere sifra='A1' \r\n"));
    // Result is re-read after a parameter changes; the template stays.
    q.setParam(u"SIFRA", Value("B2"));
    q.setOid(Value(7));
    QCOMPARE(q.result(), QStringLiteral("select * from klijenti\r\nwhere sifra='B2'  and oid=7\r\n"));
    // Only parameters are data: not Query, Oid, ToSql or Trimmed.
    const Value data = q.params().getData();
    QCOMPARE(data.size(), 1);
    QCOMPARE(data.at(0).at(0).text(), QStringLiteral("Sifra"));
}

void tst_TQuery::scriptFacing()
{
    const NativeFunction fn = FunctionRegistry::find(u"ARKON", u"TQUERY");
    QVERIFY(fn);
    const Value q = callNative(fn, {});
    QVERIFY(callMethod(q, u"New").identical(q));
    QCOMPARE(callMethod(q, u"ClassName").text().toUpper(), QStringLiteral("TQUERY"));
    // Query built with "+=" as scripts do.
    setMember(q, u"query", Value("select $A"));
    setMember(q, u"Query", Value(member(q, u"QUERY").text() + "," + "@B\r\n"));
    setMember(q, u"a", Value(1));
    const Value setArgs[] = {Value("b"), Value("x")};
    callMethod(q, u"SetNoIVar", setArgs);
    QCOMPARE(member(q, u"Result").text(), QStringLiteral("select 1,x\r\n"));
    QVERIFY(!setMember(q, u"Result", Value("drop table x")));
    // The database library reads and writes Oid through reflection only.
    QVERIFY(setMember(q, u"oid", Value(9)));
    QCOMPARE(member(q, u"Oid").number(), 9.0);
    QVERIFY(member(q, u"ToSql").logical());
    QVERIFY(!member(q, u"Trimmed").logical());
    const Value pairs = callMethod(q, u"GetData");
    QCOMPARE(pairs.size(), 2);
    const Value newPairs[] = {Value::list(Value::list("C", 3))};
    callMethod(q, u"SetData", newPairs);
    QCOMPARE(member(q, u"c").number(), 3.0);
    QCOMPARE(callMethod(q, u"GetData").size(), 3);
    QVERIFY(member(q, u"nepostoji").isNil());
}

QTEST_GUILESS_MAIN(tst_TQuery)
#include "tst_tquery.moc"
