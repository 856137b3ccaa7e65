// The names of the SQL text layer; values and templates are tested through their users
// (TQuery, the numbered placeholders, PGDATA) and on the server.
#include "platform/sqltext.h"

#include <QTest>

using namespace zpv;

class tst_SqlText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainIdentifiers_data();
    void plainIdentifiers();
    void quotedIdentifiers_data();
    void quotedIdentifiers();
    void rawPlaceholders_data();
    void rawPlaceholders();
};

void tst_SqlText::plainIdentifiers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("qualified");
    QTest::newRow("letters") << "godina" << true << true;
    QTest::newRow("underscore and digits") << "_t_1" << true << true;
    QTest::newRow("schema and table") << "root.t_w" << false << true;
    QTest::newRow("two dots") << "a.b.c" << false << false;
    QTest::newRow("leading digit") << "1a" << false << false;
    QTest::newRow("digit after the dot") << "a.1b" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("empty part") << "a." << false << false;
    QTest::newRow("blank") << "a b" << false << false;
    QTest::newRow("statement") << "x; drop table t" << false << false;
    QTest::newRow("quote") << "a\"b" << false << false;
    QTest::newRow("non-ASCII letter") << QStringLiteral("čaj") << false << false;
}

void tst_SqlText::plainIdentifiers()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QFETCH(bool, qualified);
    QCOMPARE(sql::isPlainIdentifier(name), plain);
    QCOMPARE(sql::isPlainIdentifier(name, true), qualified);
}

void tst_SqlText::quotedIdentifiers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "naziv" << "\"naziv\"";
    QTest::newRow("quote doubled") << "x\"); drop" << "\"x\"\"); drop\"";
    QTest::newRow("backslash as it is") << "a\\b" << "\"a\\b\"";
    QTest::newRow("NUL as an escape the server refuses")
        << QString::fromUtf16(u"a\0\\\"", 4) << "U&\"a\\0000\\\\\"\"\"";
}

void tst_SqlText::quotedIdentifiers()
{
    QFETCH(QString, name);
    QFETCH(QString, quoted);
    QCOMPARE(sql::identifier(name), quoted);
}

// Which "@" placeholders of the given kinds would put a value into a template as code.
void tst_SqlText::rawPlaceholders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("raw");
    const QStringList none;
    QTest::newRow("typed value as code") << "select * from dokument d where d.sifra=@DLG.STRPARTNER"
                                         << QStringList{"DLG.STRPARTNER"};
    QTest::newRow("any case, several") << "where a=@hdr.dokid and b=@Bdy.Sifra;" << QStringList{"hdr.dokid", "Bdy.Sifra"};
    QTest::newRow("inside a literal") << "where naziv like '%@DLG.STRPARTNER%'" << none;
    QTest::newRow("as a value") << "where d.sifra=$DLG.STRPARTNER" << none;
    QTest::newRow("program's own raw text") << "from @SRC_TABELA where dokid in (@DOK_LISTA)" << none;
    QTest::newRow("in a comment") << "select 1 -- @DLG.X\n" << none;
    QTest::newRow("in a quoted name") << "select \"@DLG.X\" from t" << none;
}

void tst_SqlText::rawPlaceholders()
{
    QFETCH(QString, text);
    QFETCH(QStringList, raw);
    QCOMPARE(sql::rawPlaceholders(text, {"HDR.", "BDY.", "DLG.", "VD.", "MB."}), raw);
}

QTEST_GUILESS_MAIN(tst_SqlText)
#include "tst_sqltext.moc"
