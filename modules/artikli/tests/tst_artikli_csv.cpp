// The item CSV format without a database: fields, numbers, and a whole file read and checked.

#include "modules/artikli/artiklicsv.h"

#include <QtTest>

using namespace zpv::artikli;

class TstArtikliCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldsAndNumbers()
    {
        const std::pair<QString, QString> fields[] = {
            {"Mleko", "Mleko"},        {"Sok; jabuka", "\"Sok; jabuka\""},
            {"Krem \"X\"", "\"Krem \"\"X\"\"\""}, {"", "\"\""},
            {QString(), ""},           {"O'Brien čaša", "O'Brien čaša"}};
        for (const auto &[in, out] : fields)
            QCOMPARE(csv::field(in), out);
        const std::pair<double, const char *> numbers[] = {
            {0, "0"}, {1.5, "1.5"}, {0.001, "0.001"}, {999700029999.0, "999700029999"}, {-2.25, "-2.25"}};
        for (const auto &[in, out] : numbers)
            QCOMPARE(csv::number(in), QString(out));
    }

    // What the export writes, the reader gives back field for field.
    void readsWhatIsWritten()
    {
        const QStringList values = {"000001", "100001", "Sok; \"jabuka\"", "", QString(), "2", "1.25", "0",
                                    "10", "20", "30", "6000", "A;B", "R", "True", "False"};
        QStringList fields;
        for (const QString &v : values)
            fields << csv::field(v);
        const QByteArray file = (csv::columns().join(';') + "\r\n" + fields.join(';') + "\r\n").toUtf8();
        const zpv::Result<csv::Items> items = csv::parse(file);
        QVERIFY2(items.ok(), qPrintable(items.error().message));
        QCOMPARE(items->header, csv::columns());
        QCOMPARE(items->rows.size(), 1);
        for (int i = 0; i < values.size(); ++i) {
            QCOMPARE(items->rows[0][i], values[i]);
            QCOMPARE(items->rows[0][i].isNull(), values[i].isNull());
        }
    }

    void checks_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error"); // empty: accepted
        QTest::newRow("header only") << QByteArray("naziv\r\n") << "";
        QTest::newRow("any case, blanks") << QByteArray(" NAZIV ;Tip\r\nA;R\r\n") << "";
        QTest::newRow("LF line ends") << QByteArray("naziv;tip\nA;R\n") << "";
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFnaziv\r\nA\r\n") << "";
        QTest::newRow("line break in a quoted name") << QByteArray("naziv\r\n\"A\r\nB\"\r\n") << "";
        QTest::newRow("unknown column") << QByteArray("naziv;cena\r\nA;1\r\n") << "Red 1: nepoznata kolona \"cena\"";
        QTest::newRow("column twice") << QByteArray("naziv;NAZIV\r\nA;B\r\n") << "Red 1: kolona \"NAZIV\" se ponavlja";
        QTest::newRow("short code") << QByteArray("sifra\r\n123\r\n") << "Red 2, kolona sifra";
        QTest::newRow("org code letters") << QByteArray("orgsifra\r\nAB0001\r\n") << "Red 2, kolona orgsifra";
        QTest::newRow("long name") << QByteArray("naziv\r\n" + QByteArray(31, 'x') + "\r\n") << "duže od 30";
        QTest::newRow("several bad lines named")
            << QByteArray("tarifa;status\r\n1;True\r\nx;True\r\n1;True\r\n2;nije\r\n") << "Red 3, kolona tarifa";
    }

    void checks()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        const zpv::Result<csv::Items> items = csv::parse(file);
        if (error.isEmpty()) {
            QVERIFY2(items.ok(), qPrintable(items.error().message));
            return;
        }
        QVERIFY(!items.ok());
        QVERIFY2(items.error().message.contains(error), qPrintable(items.error().message));
        if (QByteArray(QTest::currentDataTag()) == "several bad lines named")
            QVERIFY(items.error().message.contains("Red 5, kolona status"));
    }
};

QTEST_MAIN(TstArtikliCsv)
#include "tst_artikli_csv.moc"
