// The turnover upload to the service MetaData against the server and a stand-in HTTPS token
// and data service on 127.0.0.1: the settings dialog with the secret kept out of the table, the
// token asked for when the window opens (valid, expired, empty reply, values with colons), a
// period's turnover per fiscal device built from the receipts and sent, accepted and refused
// documents recorded (the refusal as ".error"), the token in no record file or log.
#include "modules/prenix/metadata/metadataformat.h"
#include "modules/prenix/metadata/texpmetadata.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/tdate.h"
#include "gui2/tdialogedit.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "modules/prenix/tests/servicerequests.h"
#include "platform/eventlog.h"
#include "platform/folders.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/settingsstore.h"
#include "platform/testsupport/modaltest.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zpv;
using namespace zpv::test;
using zpv::prenix::TExpMetaData;

namespace {

const QString kSecret = QStringLiteral("s&c=r+t%:1");
const QString kToken = QStringLiteral("TOK-abc.123");
const QDate kDay(2019, 6, 3);

QByteArray tokenReply(const QDate &expires)
{
    return QStringLiteral("{\"access_token\":\"%1\",\"token_type\":\"bearer\",\"expires\":\"%2T23:59:59\","
                          "\"scope\":\"fpxx\"}")
        .arg(kToken, expires.toString(u"yyyy-MM-dd"_qs))
        .toUtf8();
}

} // namespace

class tst_MetaData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void documentAndTokenTexts();
    void settingsDialogKeepsTheSecretOut();
    void tokenWhenTheWindowOpens_data();
    void tokenWhenTheWindowOpens();
    void turnoverSentAndRecorded();
    void screenshot();

private:
    TExpMetaData *open(int boxes = 0);
    void useService(const QString &token, const QString &data);
    QList<QJsonObject> requests() const;

    TestDatabase m_db;
    BoxRecorder m_modal;
    UpdateService m_service;
};

void tst_MetaData::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    TType::from(globalVariable(u"SysKli"))->set(u"Pib", Value(u"100200300"_qs));
    QVERIFY(m_service.start());
    settingsStore().write(applicationKey(), u"http.ca"_qs, m_service.caFile());
    QVERIFY(
        exec(QStringLiteral(
                 "insert into postavke (sifra, pripada, naziv, vrednost, status, sadrzaj) values "
                 "('websvc.metadata', 'websvc', 'WEB servisi MetaData-e', "
                 "array['https://x.test/token', 'https://x.test/data'], true, 'true'),"
                 "('websvc.metadata.001', 'websvc.metadata', 'Za 001', array['klijent-1', '%1'], "
                 "true, 'true') "
                 "on conflict (sifra) do nothing;")
                 .arg(kSecret)));
    // Receipts of the day on device 003 (shop 002): standard, reversal, a stock count, another
    // kind; an item missing from the catalogue; device 004 has nothing that day.
    // (delivered by the registers: the owner's rows)
    QVERIFY(m_db.execAsOwner(QStringLiteral(
        "insert into kasa_dok (kid, dokid, broj, magacin, objekat, vd, tip, datum) values "
        "('001', 'M19060300001', '1', '002', '003', '255', 'S', '2019-06-03 09:00'),"
        "('001', 'M19060300002', '2', '002', '003', '255', 'T', '2019-06-03 10:00'),"
        "('001', 'M19060300003', '3', '002', '003', '255', 'P', '2019-06-03 11:00'),"
        "('001', 'M19060300004', '4', '002', '003', '256', 'S', '2019-06-03 12:00'),"
        "('001', 'M19060400005', '5', '002', '003', '255', 'S', '2019-06-04 09:00');"
        "insert into kasa_stav (kid, dokid, dokstav, sifra, kol, cena) values "
        "('001', 'M19060300001', 1, '000001', 2, 100.5),"
        "('001', 'M19060300001', 2, '000002', 1.25, 80),"
        "('001', 'M19060300001', 3, '999999', 1, 10),"
        "('001', 'M19060300002', 1, '000001', -1, 100.5),"
        "('001', 'M19060300003', 1, '000001', 50, 1),"
        "('001', 'M19060300004', 1, '000001', 7, 1),"
        "('001', 'M19060400005', 1, '000002', 3, 80);")));
}

void tst_MetaData::init()
{
    m_modal = BoxRecorder();
    setModalService(&m_modal);
}

void tst_MetaData::cleanup()
{
    finishCase(m_modal);
}

void tst_MetaData::useService(const QString &token, const QString &data)
{
    QVERIFY(
        exec(QStringLiteral(
                 "update postavke set vrednost = array['%1%2/oauth2/token', '%1%3/api/v1/fpxx'] "
                 "where sifra='websvc.metadata';")
                 .arg(m_service.base(), token, data)));
}

TExpMetaData *tst_MetaData::open(int boxes)
{
    for (int i = 0; i < boxes; ++i)
        m_modal.answer(1);
    return openByName<TExpMetaData>(u"PRENIX"_qs, scalar(u"select interfejs from meniji where sifra=3803"_qs),
                                    u"TExpMetaData"_qs);
}

QList<QJsonObject> tst_MetaData::requests() const
{
    return serviceRequests(m_service);
}

void tst_MetaData::documentAndTokenTexts()
{
    using namespace zpv::prenix;
    QCOMPARE(tokenRequestBody(u"id 1"_qs, u"a&b=c+d%"_qs),
             QByteArray("grant_type=client_credentials&client_id=id%201&client_secret=a%26b%3Dc%2Bd%25&scope=fpxx"));
    const auto t = readTokenReply("{\"access_token\":\"x:y\",\"expires\":\"2025-03-05T10:20:30\",\"n\":5}");
    QVERIFY(t.ok());
    QCOMPARE(t->value(u"access_token"_qs), u"x:y"_qs); // colons kept
    QCOMPARE(t->value(u"expires"_qs), u"2025-03-05T10:20:30"_qs);
    QCOMPARE(tokenExpiry(t->value(u"expires"_qs)), QDate(2025, 3, 5));
    QVERIFY(!readTokenReply("").ok());
    QVERIFY(!readTokenReply("<html>").ok());
    QVERIFY(!readTokenReply("{\"expires\":\"2025-03-05\"}").ok());
    QVERIFY(turnoverAccepted("HTTP/1.1 200 ok"));
    QVERIFY(!turnoverAccepted("OK"));
    QCOMPARE(recordFileName(QDate(2025, 3, 5), u"001"_qs, u"101"_qs, true), u"20250305_001_101.json"_qs);
    const QByteArray doc = turnoverDocument(u"T\"1"_qs, u" 123 "_qs, u"SN1 "_qs, QDate(2025, 3, 5),
                                            {{123, u"8600000000017"_qs, 1.23456, 10.005, u"Čaj \"x\""_qs},
                                             {0, QString(), 2, 3, QString()}});
    const QJsonObject o = QJsonDocument::fromJson(doc).object();
    QCOMPARE(o[u"access_token"_qs].toString(), u"T\"1"_qs);
    const QJsonObject data = o[u"data"_qs].toObject();
    QCOMPARE(data[u"ret_pib"_qs].toString(), u"123"_qs);
    QCOMPARE(data[u"efd_serial"_qs].toString(), u"SN1"_qs);
    QCOMPARE(data[u"date_time"_qs].toString(), u"2025-03-05"_qs);
    QCOMPARE(data[u"file_type"_qs].toString(), u"zsd"_qs);
    const QJsonArray items = data[u"items"_qs].toArray();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0][u"art_id"_qs].toInteger(), 123);
    QCOMPARE(items[0][u"sum_qty"_qs].toDouble(), 1.235);
    QCOMPARE(items[0][u"sum_value"_qs].toDouble(), 10.01);
    QCOMPARE(items[0][u"art_desc"_qs].toString(), u"Čaj \"x\""_qs);
}

void tst_MetaData::settingsDialogKeepsTheSecretOut()
{
    // The secret written by the rows above: a mark in the row, the secret for the firm only.
    QCOMPARE(scalar(u"select vrednost[2] from postavke where sifra='websvc.metadata.001'"_qs), u"**********"_qs);
    QCOMPARE(scalar("select funkcije.metadata_tajna('001')"), kSecret);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Postavka parametara"_qs);
        QCOMPARE(qobject_cast<QLineEdit *>(dlg->control(4))->echoMode(), QLineEdit::Password);
        QCOMPARE(qobject_cast<QLineEdit *>(dlg->control(3))->text().trimmed(), u"klijent-1"_qs);
        typeInto(dlg, {{u"strCliId"_qs, u"  a\"b,{c}\\  "_qs}});
        dlg->okButton()->click();
    });
    const Value force[] = {Value(), Value(true)};
    QVERIFY(callByName(u"PRENIX"_qs, u"EXPMETADATACHECK"_qs, force)->logical());
    QCOMPARE(scalar(u"select vrednost[1] from postavke where sifra='websvc.metadata.001'"_qs), u"a\"b,{c}\\"_qs);
    QCOMPARE(scalar("select funkcije.metadata_tajna('001')"), kSecret);
    QCOMPARE(scalar(u"select naziv from postavke where sifra='websvc'"_qs).isEmpty(), false);
    // Forced and cancelled: false, nothing changed. Complete: true without a dialog.
    m_modal.act([](ModalRequest &r) { editDialog(r)->cancelButton()->click(); });
    QVERIFY(!callByName(u"PRENIX"_qs, u"EXPMETADATACHECK"_qs, force)->logical());
    const Value none[] = {Value(), Value()};
    QVERIFY(callByName(u"PRENIX"_qs, u"EXPMETADATACHECK"_qs, none)->logical());
    // An address over plain HTTP is refused at saving, and nothing is written.
    const QString before = scalar(u"select array_to_string(vrednost, '|') from postavke where sifra='websvc.metadata'"_qs);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        typeInto(dlg, {{u"strUrlData"_qs, u"http://fpxx.metadata.rs/api/v1/fpxx"_qs}});
        dlg->okButton()->click();
    });
    m_modal.answer(1);
    QVERIFY(!callByName(u"PRENIX"_qs, u"EXPMETADATACHECK"_qs, force)->logical());
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Adresa servisa \"http://fpxx.metadata.rs/api/v1/fpxx\" ne počinje sa "
                                          "https://: pristupni podaci se ne šalju nezaštićenom vezom. Parametri nisu "
                                          "snimljeni."_qs}));
    QCOMPARE(scalar(u"select array_to_string(vrednost, '|') from postavke where sifra='websvc.metadata'"_qs), before);
    QVERIFY(
        exec("update postavke set vrednost[1] = 'klijent-1' where sifra='websvc.metadata.001';"));
}

void tst_MetaData::tokenWhenTheWindowOpens_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("box");
    const QDate today = QDate::currentDate();
    QTest::newRow("valid till today") << tokenReply(today) << true << QString();
    QTest::newRow("expired yesterday") << tokenReply(today.addDays(-1)) << false
                                       << u"Upozorenje|Vas Token je istekao "_qs + today.addDays(-1).toString(u"dd.MM.yyyy"_qs) + u" !"_qs;
    QTest::newRow("empty reply") << QByteArray() << false
                                 << u"Upozorenje|Token nije dobijen. Servis tokena je vratio prazan odgovor."_qs;
    // The same service named over plain HTTP: the client's secret is not sent at all.
    QTest::newRow("plain HTTP") << tokenReply(today) << false
                                << u"Upozorenje|Token nije dobijen. Opis:Adresa servisa \"http://"_qs;
}

void tst_MetaData::tokenWhenTheWindowOpens()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, enabled);
    QFETCH(QString, box);
    m_service.put(u"token.xml"_qs, reply);
    useService(u"token"_qs, u"data"_qs);
    const bool plain = box.contains(u"http://"_qs);
    if (plain)
        QVERIFY(exec(
            "update postavke set vrednost = array[replace(vrednost[1], 'https://', 'http://'), "
            "vrednost[2]] where sifra='websvc.metadata';"));
    QFile::remove(m_service.root() + u"/requests.jsonl"_qs);
    TExpMetaData *w = open(box.isEmpty() ? 0 : 1);
    QVERIFY(w);
    const QStringList boxes = m_modal.take();
    if (plain) {
        QVERIFY2(boxes.size() == 1 && boxes[0].startsWith(box) && boxes[0].contains(u"ne počinje sa https://"_qs),
                 qPrintable(boxes.join(u'\n')));
        QVERIFY(!w->sendButton()->isEnabled());
        QCOMPARE(requests().size(), 0);
        w->close();
        return;
    }
    QCOMPARE(boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(w->sendButton()->isEnabled(), enabled);
    QCOMPARE(w->fromField()->getData().date(), QDate::currentDate().addDays(-7));
    QCOMPARE(w->toField()->getData().date(), QDate::currentDate().addDays(-1));
    // The demo's two fiscal devices of shop 002, marked.
    QCOMPARE(w->devices()->rowCount(), 3);
    QCOMPARE(scalar(u"select count(*) from magacini where klijent='001' and vrsta='9'"_qs), u"3"_qs);
    const QList<QJsonObject> sent = requests();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0][u"path"_qs].toString(), u"/token/oauth2/token"_qs);
    QCOMPARE(sent[0][u"headers"_qs].toObject()[u"Content-Type"_qs].toString(), u"application/x-www-form-urlencoded"_qs);
    QCOMPARE(sent[0][u"body"_qs].toString(),
             u"grant_type=client_credentials&client_id=klijent-1&client_secret=s%26c%3Dr%2Bt%25%3A1&scope=fpxx"_qs);
    if (enabled) {
        QCOMPARE(TType::from(w->token())->get(u"Access_Token").text(), kToken);
        // The menu entry again: the same window, its send button focused, no new token asked.
        QCOMPARE(open(), w);
        QCOMPARE(openCount<TExpMetaData>(u"TExpMetaData"_qs), 1);
        QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->sendButton()));
        QCOMPARE(requests().size(), 1);
    }
}

void tst_MetaData::turnoverSentAndRecorded()
{
    m_service.put(u"token.xml"_qs, tokenReply(QDate::currentDate()));
    m_service.put(u"accept.xml"_qs, "HTTP/1.1 200 OK");
    m_service.put(u"refuse.xml"_qs, "{\"status\":\"400 Bad Request\",\"message\":\"los PIB\"}");
    m_service.put(u"refuse.status"_qs, "400");
    QDir(TExpMetaData::recordDir()).removeRecursively();
    if (RecordingEventLog *log = recordingEventLog())
        log->clear();
    // Folders an older program left open to others are closed when records are written.
    const auto openMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                      | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                      | QFileDevice::ExeOther;
    QVERIFY(QDir().mkpath(TExpMetaData::recordDir()));
    QVERIFY(QFile::setPermissions(TExpMetaData::recordDir(), openMode));
    QVERIFY(QFile::setPermissions(userDataDir(), openMode));

    useService(u"token"_qs, u"accept"_qs);
    TExpMetaData *w = open();
    QVERIFY(w);
    w->fromField()->setData(Value(kDay));
    w->toField()->setData(Value(kDay.addDays(1)));
    QFile::remove(m_service.root() + u"/requests.jsonl"_qs);
    QTest::mouseClick(w->sendButton(), Qt::LeftButton);
    QCOMPARE(w->dayInfo()->text(), u"Zavrseno: 03.06.2019 do 04.06.2019"_qs);
    // Device 003 on both days; 004 had nothing.
    const QList<QJsonObject> sent = requests();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0][u"path"_qs].toString(), u"/accept/api/v1/fpxx"_qs);
    QCOMPARE(sent[0][u"headers"_qs].toObject()[u"Content-Type"_qs].toString(), u"application/json"_qs);
    const QJsonObject doc = QJsonDocument::fromJson(sent[0][u"body"_qs].toString().toUtf8()).object();
    QCOMPARE(doc[u"access_token"_qs].toString(), kToken);
    const QJsonObject data = doc[u"data"_qs].toObject();
    QCOMPARE(data[u"ret_pib"_qs].toString(), u"100200300"_qs);
    QCOMPARE(data[u"efd_serial"_qs].toString(), u"GA000101"_qs);
    QCOMPARE(data[u"date_time"_qs].toString(), u"2019-06-03"_qs);
    const QJsonArray items = data[u"items"_qs].toArray();
    QVERIFY2(items.size() == 3, sent[0][u"body"_qs].toString().toUtf8().constData());
    // The reversal nets against the sale; the count record and the other kind do not count;
    // the item missing from the catalogue comes last with art_id 0.
    QCOMPARE(items[0][u"art_id"_qs].toInteger(), 1);
    QCOMPARE(items[0][u"sum_qty"_qs].toDouble(), 1.0);
    QCOMPARE(items[0][u"sum_value"_qs].toDouble(), 100.5);
    QVERIFY2(items[1][u"art_id"_qs].toInteger() == 2, sent[0][u"body"_qs].toString().toUtf8().constData());
    QCOMPARE(items[1][u"sum_value"_qs].toDouble(), 100.0);
    QCOMPARE(items[2][u"art_id"_qs].toInteger(), 0);
    QCOMPARE(items[2][u"art_desc"_qs].toString(), QString());
    QVERIFY(!items[0][u"art_desc"_qs].toString().isEmpty());
    const QDir dir(TExpMetaData::recordDir());
    QCOMPARE(dir.entryList(QDir::Files, QDir::Name), QStringList({u"20190603_002_003.json"_qs, u"20190604_002_003.json"_qs}));
    // The records and the folders above them are the user's alone: 0700 and 0600.
    const auto mode = [](const QString &path) { return QFileInfo(path).permissions() & ~QFileDevice::Permissions(0x7000); };
    const auto folder = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    QCOMPARE(mode(userDataDir()), folder);
    QCOMPARE(mode(dir.path()), folder);
    for (const QString &name : dir.entryList(QDir::Files))
        QCOMPARE(mode(dir.filePath(name)), QFileDevice::ReadUser | QFileDevice::WriteUser);

    // Refused: the reply then the document, in ".error"; said once at the end.
    closeAllWindows();
    useService(u"token"_qs, u"refuse"_qs);
    w = open();
    QVERIFY(w);
    w->fromField()->setData(Value(kDay));
    w->toField()->setData(Value(kDay));
    m_modal.answer(1);
    w->salji();
    const QStringList boxes = m_modal.take();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].startsWith(u"Upozorenje|Servis nije prihvatio 1 dokumenata"_qs), qPrintable(boxes[0]));
    QFile error(dir.filePath(u"20190603_002_003.error"_qs));
    QVERIFY(error.open(QIODevice::ReadOnly));
    const QByteArray recorded = error.readAll();
    QVERIFY(recorded.startsWith("{\"status\":\"400 Bad Request\",\"message\":\"los PIB\"}\r\n{"));

    // The token and the secret in no record file and no log.
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY2(!text.contains(kToken.toUtf8()), qPrintable(name));
        QVERIFY(text.contains("\"access_token\": \"\""));
    }
    if (RecordingEventLog *log = recordingEventLog()) {
        const QString all = log->entries().join(u'\n');
        QVERIFY(!all.contains(kToken) && !all.contains(kSecret));
    }
}

void tst_MetaData::screenshot()
{
    m_service.put(u"token.xml"_qs, tokenReply(QDate::currentDate()));
    useService(u"token"_qs, u"accept"_qs);
    TExpMetaData *w = open();
    QVERIFY(w);
    w->fromField()->setData(Value(kDay));
    w->toField()->setData(Value(kDay.addDays(1)));
    w->salji();
    saveScreenshot(w, u"prenix_metadata"_qs);
}

QTEST_MAIN(tst_MetaData)
#include "tst_metadata.moc"
