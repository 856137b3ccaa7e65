#include "gui/arkon/codepage.h"
#include "gui/arkon/datefuncs.h"
#include "gui/arkon/filefuncs.h"
#include "gui/arkon/registry.h"
#include "gui/arkon/tests/callarkon.h"
#include "gui/arkon/textfuncs.h"
#include "platform/settingsstore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zpv;

namespace {
QStringList texts(const Value &array)
{
    QStringList out;
    for (int i = 0; i < array.size(); ++i)
        out += array.at(i).text();
    return out;
}
} // namespace

class tst_Helpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseString_data();
    void parseString();
    void textFunctions();
    void extractString();
    void codePageRoundTrip_data();
    void codePageRoundTrip();
    void codePageFunctions();
    void dates();
    void files();
    void iniData();
    void registry();
};

void tst_Helpers::parseString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("default ;") << "a;b;c" << QString() << QStringList{"a", "b", "c"};
    QTest::newRow("empty parts keep their place") << ";a;;b;" << QString()
                                                  << QStringList{"", "a", "", "b", ""};
    QTest::newRow("no separator gives one part") << "abc" << QString() << QStringList{"abc"};
    QTest::newRow("empty text gives no part") << "" << QString() << QStringList{};
    QTest::newRow("pipe") << "1|x;y|3" << "|" << QStringList{"1", "x;y", "3"};
}

void tst_Helpers::parseString()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, parts);
    const Value r = separator.isNull() ? callArkon("PARSESTRING", {Value(text)})
                                       : callArkon("PARSESTRING", {Value(text), Value(separator)});
    QCOMPARE(texts(r), parts);
}

void tst_Helpers::textFunctions()
{
    QCOMPARE(callArkon("QUOTELITERAL", {Value("O'Br\\ien")}).text(), QStringLiteral("E'O''Br\\\\ien'"));
    QCOMPARE(callArkon("QUOTEDOUBLE", {Value("DOKUMENT")}).text(), QStringLiteral("\"DOKUMENT\""));
    QCOMPARE(callArkon("NTRIM", {Value(1234.5)}).text(), QStringLiteral("1234.5"));
    QCOMPARE(callArkon("NTRIM", {Value(-7)}).text(), QStringLiteral("-7"));
    QCOMPARE(callArkon("NTRIM", {Value(1e16)}).text(), QStringLiteral("10000000000000000"));
    QCOMPARE(callArkon("SPACEREMOVE", {Value("  Mleko   1l  ")}).text(), QStringLiteral("Mleko 1l"));
    QCOMPARE(callArkon("SPACEREMOVE", {Value(" Hleb  beli "), Value(6)}).text(), QStringLiteral("Hleb b"));
    QCOMPARE(callArkon("SPACEREMOVE", {Value("So"), Value(4)}).text(), QStringLiteral("So  "));
    QCOMPARE(callArkon("DECTOHEX", {Value(10), Value(1)}).text(), QStringLiteral("0A"));
    QCOMPARE(callArkon("DECTOHEX", {Value(255)}).text(), QStringLiteral("FF"));
    QCOMPARE(callArkon("DECTOHEX", {Value(4660), Value(2)}).text(), QStringLiteral("1234"));
    // The web-copy key is sixteen one-byte pieces: each must stay two digits.
    QString key;
    for (int b : {0, 1, 171, 16})
        key += callArkon("DECTOHEX", {Value(b), Value(1)}).text();
    QCOMPARE(key, QStringLiteral("0001AB10"));
}

void tst_Helpers::extractString()
{
    const Value fields = Value::list(Value::list("Racun", 5, "C"), Value::list("Iznos", 6, "N"),
                                     Value::list("Opis", 10, "C"));
    const Value r = callArkon("EXTRACTSTRING", {Value("12-340123.5Uplata"), fields});
    QCOMPARE(r.size(), 3);
    QCOMPARE(r.at(0).at(1).text(), QStringLiteral("12-34"));
    QCOMPARE(r.at(1).at(1).number(), 123.5);
    QCOMPARE(r.at(2).at(1).text(), QStringLiteral("Uplata"));
    // A short line gives empty fields rather than shifted ones.
    const Value s = callArkon("EXTRACTSTRING", {Value("12"), fields});
    QCOMPARE(s.at(0).at(1).text(), QStringLiteral("12"));
    QCOMPARE(s.at(1).at(1).number(), 0.0);
    QCOMPARE(s.at(2).at(1).text(), QString());
}

void tst_Helpers::codePageRoundTrip_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("852") << 852 << QStringLiteral("ČĆŽŠĐčćžšđ")
                         << QByteArray("\xAC\x8F\xA6\xE6\xD1\x9F\x86\xA7\xE7\xD0");
    QTest::newRow("1250 with euro") << 1250 << QStringLiteral("ČĆŽŠĐčćžšđ€")
                                    << QByteArray("\xC8\xC6\x8E\x8A\xD0\xE8\xE6\x9E\x9A\xF0\x80");
}

void tst_Helpers::codePageRoundTrip()
{
    QFETCH(int, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toCodePage(text, codePage), bytes);
    QCOMPARE(fromCodePage(bytes, codePage), text);
}

void tst_Helpers::codePageFunctions()
{
    const QString serbian = QStringLiteral("Čačak; Đurđevdan\r\n");
    // A character the code page lacks becomes "?" and the rest survives.
    QCOMPARE(toCodePage(u"a€b", 852), QByteArray("a?b"));
    // What would become "?" is named, each character once; the code page's own letters are not.
    QCOMPARE(missingInCodePage(u"a€b€ Ћ šđ? \U0001F600", 852), QStringLiteral("€Ћ\U0001F600"));
    QCOMPARE(missingInCodePage(u"a€b", 1250), QString());
    // OEM text may arrive as code page 852 bytes from a file.
    const Value oemBytes = Value::bytes(toCodePage(serbian, 852));
    QCOMPARE(callArkon("OEMTOANSI", {oemBytes}).byteData(), toCodePage(serbian, 1250));
    QCOMPARE(callArkon("OEMTOUTF8", {Value(serbian)}).byteData(), serbian.toUtf8());
    QCOMPARE(callArkon("UTF8TOOEM", {Value::bytes(serbian.toUtf8())}).text(), serbian);
    const Value wide = callArkon("OEMTOWIDE", {oemBytes});
    QCOMPARE(wide.byteData().size(), serbian.size() * 2); // no byte-order mark
    QCOMPARE(wide.byteData(), toUtf16Le(serbian));
    QCOMPARE(toUtf16Le(u"Ča\r\n"), QByteArray("\x0C\x01\x61\x00\x0D\x00\x0A\x00", 8)); // low byte first
    QCOMPARE(callArkon("WIDETOOEM", {wide}).text(), serbian);
    QCOMPARE(callArkon("RTFOEMESCAPE", {Value("{Č}\\")}).text(), QStringLiteral("\\{\\u268?\\}\\\\"));
    QCOMPARE(callArkon("URLESCAPE", {Value("a+b/=č")}).text(), QStringLiteral("a%2Bb%2F%3D%C4%8D"));
}

void tst_Helpers::dates()
{
    QCOMPARE(callArkon("DAYNAME", {Value(QDate(2025, 6, 12))}).text(), QStringLiteral("Četvrtak"));
    QCOMPARE(callArkon("DAYNAME", {Value(QDate(2025, 6, 15))}).text(), QStringLiteral("Nedelja"));
    QCOMPARE(callArkon("DAYNAME", {Value::emptyDate()}).text(), QString());
    QCOMPARE(callArkon("TOTIMESTAMP", {Value(QDate(2025, 2, 3)), Value("07:05:09")}).text(),
             QStringLiteral("2025-02-03 07:05:09"));
    QCOMPARE(callArkon("TOTIMESTAMP", {Value(QDate(2025, 2, 3)), Value("23:59")}).text(),
             QStringLiteral("2025-02-03 23:59:00"));
    QCOMPARE(callArkon("TOTIMESTAMP", {Value::emptyDate(), Value("10:00:00")}).text(), timestampZero());
    QCOMPARE(callArkon("TOTIMESTAMP", {Value(QDate(2025, 2, 3)), Value("25:00:00")}).text(),
             timestampZero());
    const QDateTime now = QDateTime::fromString(callArkon("TIMESTAMPNOW", {}).text(),
                                                QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(now.isValid());
    QVERIFY(timestampZero() < timestampText(now));
}

void tst_Helpers::files()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    const QByteArray binary("\x00\xFF\r\n\x9A", 5);
    QVERIFY(callArkon("FILESAVE", {Value(path), Value::bytes(binary)}).logical());
    const Value loaded = callArkon("FILELOAD", {Value(path)});
    QVERIFY(loaded.isBytes());
    QCOMPARE(loaded.byteData(), binary);
    // Text is written as UTF-8 and replaces the old content.
    QVERIFY(callArkon("FILESAVE", {Value(path), Value("Šta")}).logical());
    QCOMPARE(callArkon("FILELOAD", {Value(path)}).byteData(), QStringLiteral("Šta").toUtf8());
    QVERIFY(callArkon("FILEDELETE", {Value(path)}).logical());
    QVERIFY(!callArkon("FILEDELETE", {Value(path)}).logical());
    const Value missing = callArkon("FILELOAD", {Value(path)});
    QVERIFY(missing.isBytes() && missing.isEmpty());
    QVERIFY(!callArkon("FILESAVE", {Value(dir.filePath("no/such/dir/x")), Value("x")}).logical());
    // The reason of a failure is there for the caller's message.
    QString why;
    QVERIFY(!fileSave(dir.filePath("no/such/dir/x"), Value("x"), &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(!fileSave(QString(), Value("x"), &why));
    QCOMPARE(why, QStringLiteral("Fajl nije zadat."));

    QCOMPARE(texts(callArkon("FILETOARRAY", {Value("a\r\nb\r\n\r\nc\r\n")})),
             (QStringList{"a", "b", "", "c"}));
    QCOMPARE(texts(callArkon("FILETOARRAY", {Value("jedan")})), QStringList{"jedan"});
    QCOMPARE(callArkon("FILETOARRAY", {Value("")}).size(), 0);
}

void tst_Helpers::iniData()
{
    const Value data = callArkon("INIREADDATA", {Value("; komentar\r\n[Zaglavlje]\r\nsql = select 1=1\r\n"
                                                  "drugi=x\r\n\r\n[Stavke]\r\nred=2\r\n")});
    const Value hdr = callArkon("INIREADSECTION", {data, Value("zaglavlje")});
    QCOMPARE(hdr.size(), 2);
    QCOMPARE(hdr.at(0).at(0).text(), QStringLiteral("sql"));
    QCOMPARE(hdr.at(0).at(1).text(), QStringLiteral("select 1=1"));
    QCOMPARE(hdr.at(1).at(1).text(), QStringLiteral("x"));
    QCOMPARE(callArkon("INIREADSECTION", {data, Value("Nema")}).size(), 0);
    // A missing template row gives an empty text: no sections, no failure.
    QCOMPARE(callArkon("INIREADSECTION", {callArkon("INIREADDATA", {Value("")}), Value("x")}).size(), 0);
}

void tst_Helpers::registry()
{
    auto store = makeMemorySettingsStore();
    setSettingsStore(store.get());
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\ZPV\\Test");
    QCOMPARE(callArkon("REGREADENTRY", {Value(key), Value("Nema")}).text(), QString());
    callArkon("REGWRITEENTRY", {Value(key), Value("Jezik"), Value("sr")});
    callArkon("REGWRITEENTRY", {Value(key), Value("Broj"), Value(42)});
    callArkon("REGWRITEENTRY", {Value(key), Value("Razlomak"), Value(1.5)});
    QCOMPARE(callArkon("REGREADENTRY", {Value(key), Value("JEZIK")}).text(), QStringLiteral("sr"));
    const Value n = callArkon("REGREADENTRY", {Value(key), Value("broj")});
    QVERIFY(n.isNumber());
    QCOMPARE(n.number(), 42.0);
    QCOMPARE(callArkon("REGREADENTRY", {Value(key), Value("Razlomak")}).text(), QStringLiteral("1.5"));

    const Value reg = callArkon("TREGISTRY", {});
    const Value openArgs[] = {Value(key)};
    callMethod(reg, u"New", openArgs);
    QVERIFY(callMethod(reg, u"Status").logical());
    QCOMPARE(callMethod(reg, u"ValueList").size(), 3);
    const Value setArgs[] = {Value("Novo"), Value("da")};
    callMethod(reg, u"SetValue", setArgs);
    const Value getArgs[] = {Value("novo")};
    QCOMPARE(callMethod(reg, u"GetValue", getArgs).text(), QStringLiteral("da"));
    const Value missingKey[] = {Value(key + QStringLiteral("\\Nema"))};
    callMethod(reg, u"New", missingKey);
    QVERIFY(!callMethod(reg, u"Status").logical());
    setSettingsStore(nullptr);
}

QTEST_GUILESS_MAIN(tst_Helpers)
#include "tst_helpers.moc"
