#include "mailtestserver.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/testsupport/testsession.h"
#include "modules/mail/smtpclient.h"
#include "modules/mail/tmail.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/testsupport/modaltest.h"
#include "platform/testsupport/outsideprogram.h"

#include "gui/testsupport/windowtest.h"
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

using namespace zpv;
using namespace zpv::mail;

namespace {

const QString kUser = QStringLiteral("91");
const QString kFirm = QStringLiteral("001");

} // namespace

class TstMailSend : public QObject
{
    Q_OBJECT

private:
    test::TestDatabase m_db;
    test::BoxRecorder m_modal;
    QTemporaryDir m_certDir;
    QString m_cert;
    QString m_key;

    // The accounts are the administrator's to write; the dialog runs in the sender's session.
    std::shared_ptr<TPostGre> m_adminSession;

    void exec(const QString &sql)
    {
        const ExecOutcome out = m_adminSession->exec(sql, false);
        QVERIFY2(out.ok, qPrintable(out.message + u' ' + sql));
    }
    Value get(const QString &sql)
    {
        const ExecOutcome out = m_db.connection()->exec(sql, false);
        return out.ok && out.result && out.result->rows() > 0 ? out.result->cell(0, 0) : Value();
    }
    void setIdentity(int port, bool ssl, const QString &user, const QString &pass,
                     const QString &server = QStringLiteral("127.0.0.1"))
    {
        exec(QStringLiteral("update korisnik_identitet set acc_server='%1', acc_port=%2, acc_ssl=%3, "
                            "acc_user='%4', acc_pass='%5' where korisnik='91' and klijent='001'")
                 .arg(server)
                 .arg(port)
                 .arg(ssl ? u"true" : u"false")
                 .arg(user, pass));
    }
    int logCount() { return get(QStringLiteral("select count(*)::int from korisnik_act_mail")).toInt(); }

    // Fills a dialog as a user would and presses "Šalji".
    void sendFrom(TMail &dlg, const QString &to, const QString &subject, const QString &text = {},
                  const QString &files = {})
    {
        dlg.edtTo()->setText(to);
        dlg.edtSubject()->setText(subject);
        dlg.edtMessage()->setPlainText(text);
        dlg.edtAttach()->setText(files);
        QTest::mouseClick(dlg.btnSend(), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        setModalService(&m_modal);
        m_adminSession = m_db.connectAgain();
        QVERIFY(m_adminSession);
        exec(QStringLiteral(
            "select funkcije.korisnik_dodaj('91', null, 'MAILTEST');"
            "update korisnik set ime='Petar', prezime='Petrović', acc_server='127.0.0.1', "
            "acc_mail='petar@licni.rs', acc_user='petar', acc_pass='licna', acc_ssl=false, "
            "acc_port=25 where sifra='91';"
            "select funkcije.korisnik_lozinka('91', 'mailtest');"
            "insert into korisnik_identitet values ('91', '001', '127.0.0.1', 'petar@firma.rs', "
            "'petar', 'tajna', 25, false);"));
        // The server hands a mail password only to its own user.
        QVERIFY(m_db.connection()->exec(QStringLiteral("select funkcije.logout();"), false).ok);
        QCOMPARE(zpv::test::TestSession::as(
                     QStringLiteral("MAILTEST"),
                     zpv::test::TestSession().firm(kFirm).workstation(QStringLiteral("WS-7"))),
                 QString());
        QCOMPARE(member(globalVariable(u"SysUsr"), u"Sifra").text().trimmed(), kUser);

        m_cert = m_certDir.filePath(QStringLiteral("cert.pem"));
        m_key = m_certDir.filePath(QStringLiteral("key.pem"));
        const auto openssl = zpv::test::runProgram(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                       m_key, QStringLiteral("-out"), m_cert, QStringLiteral("-days"),
                       QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                       QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")}, 30000);
        QVERIFY2(openssl.ok, qPrintable(openssl.error));
        smtpSettings().caFile = m_cert;
        smtpSettings().connectTimeoutSec = 5;
        smtpSettings().totalTimeoutSec = 20;
    }

    void cleanupTestCase() { setModalService(nullptr); }

    void senderList()
    {
        TMail dlg;
        dlg.create();
        const Value data = dlg.edtFrom()->data();
        QCOMPARE(data.size(), 2);
        QCOMPARE(data.at(0).at(0).text(), QStringLiteral("Petar Petrović <petar@licni.rs>"));
        QCOMPARE(data.at(0).at(1).toInt(), -1);
        QCOMPARE(data.at(1).at(1).toInt(), 1);
        QCOMPARE(dlg.edtFrom()->item(), 2); // the firm's identity ("001" reads as 1) is chosen

        // An account with a setting missing is not offered; without the identity nothing is chosen.
        exec(QStringLiteral("update korisnik_identitet set acc_port=0"));
        TMail other;
        other.create();
        QCOMPARE(other.edtFrom()->data().size(), 1);
        QCOMPARE(other.edtFrom()->item(), 0);
        exec(QStringLiteral("update korisnik_identitet set acc_port=25"));

        // After a firm change a new dialog offers the identity of the new firm.
        exec(QStringLiteral("insert into korisnik_identitet values ('91', '002', '127.0.0.1', "
                            "'petar@druga.rs', 'petar', 'tajna', 25, false)"));
        setMember(globalVariable(u"SysKli"), u"Sifra", Value("002"));
        TMail second;
        second.create();
        setMember(globalVariable(u"SysKli"), u"Sifra", Value(kFirm));
        QCOMPARE(second.edtFrom()->data().size(), 2);
        QCOMPARE(second.edtFrom()->item(), 2);
        QCOMPARE(second.edtFrom()->getData().toInt(), 2);
        QCOMPARE(second.edtFrom()->currentText(), QStringLiteral("Petar Petrović <petar@druga.rs>"));
    }

    void attachmentChoice()
    {
        TMail dlg;
        dlg.primalac = QStringLiteral("a@b.rs");
        dlg.fajl = QStringLiteral("/tmp/a.pdf;/tmp/b.pdf");
        dlg.create();
        QCOMPARE(dlg.edtAttach()->text(), QStringLiteral("/tmp/a.pdf;/tmp/b.pdf"));
        auto *dots = dlg.findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(dots->text(), QStringLiteral("..."));
        test::chooseFile(m_modal, {});
        QTest::mouseClick(dots, Qt::LeftButton); // cancelled: nothing changes
        QCOMPARE(dlg.edtAttach()->text(), QStringLiteral("/tmp/a.pdf;/tmp/b.pdf"));
        test::chooseFile(m_modal, QStringLiteral("/tmp/izvod.pdf"));
        QTest::mouseClick(dots, Qt::LeftButton);
        QCOMPARE(dlg.edtAttach()->text(), QStringLiteral("/tmp/izvod.pdf"));
        QCOMPARE(dlg.fajl, QStringLiteral("/tmp/izvod.pdf"));
        QCOMPARE(m_modal.pending(), 0);
    }

    void checksBeforeSending_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("box");
        QTest::newRow("no recipient") << "" << "Naslov" << "Upozorenje|Primalac poruke nije popunjen";
        QTest::newRow("both missing") << " " << "" << "Upozorenje|Naslov poruke nije popunjen";
        QTest::newRow("blank subject") << "a@b.rs" << "   " << "Upozorenje|Naslov poruke nije popunjen";
    }
    void checksBeforeSending()
    {
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(QString, box);
        const int before = logCount();
        TMail dlg;
        dlg.create();
        m_modal.boxes.clear();
        sendFrom(dlg, to, subject);
        QCOMPARE(m_modal.boxes, QStringList{box});
        QCOMPARE(dlg.info()->text(), QStringLiteral("Slanje ..."));
        QCOMPARE(logCount(), before);
    }

    void delivery_data()
    {
        QTest::addColumn<QStringList>("serverOptions");
        QTest::addColumn<bool>("ssl");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("failure"); // the failed operation and the reason in the box
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("auth");
        const QStringList tls{QStringLiteral("--starttls"), QStringLiteral("CERT"), QStringLiteral("KEY")};
        // Every account has a user and a password, and they go only over an encrypted session:
        // without "SSL" STARTTLS is required, so a server that does not offer it (or a stripped
        // connection) gets no password.
        const QString noTls = QStringLiteral("Send\r\nServer ne nudi šifrovanu vezu, lozinka nije poslata");
        QTest::newRow("password without starttls refused")
            << QStringList{"--auth", "petar:tajna"} << false << "tajna" << "a@b.rs" << false << noTls << false << false;
        QTest::newRow("password, server without auth, refused")
            << QStringList() << false << "tajna" << "a@b.rs" << false << noTls << false << false;
        QTest::newRow("starttls upgrade refused")
            << QStringList{"--refuse-starttls", "CERT", "KEY", "--auth", "petar:tajna"} << false << "tajna"
            << "a@b.rs" << false << noTls << false << false;
        QTest::newRow("wrong password")
            << tls + QStringList{"--auth", "petar:druga"} << false << "tajna" << "a@b.rs" << false << "Send\r\nServer je odbio korisnika ili lozinku" << false << false;
        QTest::newRow("starttls with ssl") << tls + QStringList{"--auth", "petar:tajna"} << true << "tajna"
                                           << "a@b.rs" << true << "" << true << true;
        QTest::newRow("starttls required for a password")
            << tls + QStringList{"--auth", "petar:tajna"} << false << "tajna" << "a@b.rs" << true << "" << true << true;
        QTest::newRow("refused recipient")
            << tls + QStringList{"--auth", "petar:tajna", "--refuse", "nema@b.rs"} << false << "tajna" << "nema@b.rs" << false << "Send\r\nServer je odbio poruku" << false << false;
        QTest::newRow("not an address") << QStringList() << false << "tajna" << "pera" << false << "To\r\nNeispravna adresa: pera" << false << false;
        QTest::newRow("unreachable server") << QStringList{"UNREACHABLE"} << false << "tajna" << "a@b.rs" << false
                                            << "Send\r\nSMTP server nije dostupan" << false << false;
    }
    void delivery()
    {
        QFETCH(QStringList, serverOptions);
        QFETCH(bool, ssl);
        QFETCH(QString, password);
        QFETCH(QString, to);
        QFETCH(bool, sent);
        QFETCH(QString, failure);
        QFETCH(bool, tls);
        QFETCH(bool, auth);
        serverOptions.replaceInStrings(QStringLiteral("CERT"), m_cert);
        serverOptions.replaceInStrings(QStringLiteral("KEY"), m_key);

        const bool unreachable = serverOptions == QStringList{QStringLiteral("UNREACHABLE")};
        SmtpTestServer server;
        QVERIFY2(server.start(unreachable ? QStringList() : serverOptions), server.output().constData());
        const int port = server.port();
        if (unreachable)
            server.stop(); // nothing listens on the port any more
        setIdentity(port, ssl, QStringLiteral("petar"), password);
        const int before = logCount();

        TMail dlg;
        dlg.create();
        m_modal.boxes.clear();
        sendFrom(dlg, to, QStringLiteral("Probna poruka"), QStringLiteral("tekst"));

        QVERIFY2(dlg.info()->text() == (sent ? QStringLiteral("Poslato") : QStringLiteral("Greška")),
                 qPrintable(m_modal.boxes.join(u'\n')));
        QCOMPARE(logCount(), before + 1);
        QCOMPARE(get(QStringLiteral("select status from korisnik_act_mail order by id desc limit 1")).logical(),
                 sent);
        if (sent) {
            QCOMPARE(m_modal.boxes, QStringList());
            const QList<ReceivedMail> got = server.messages();
            QCOMPARE(got.size(), 1);
            QCOMPARE(got[0].tls, tls);
            QCOMPARE(got[0].auth, auth);
        } else {
            QCOMPARE(m_modal.boxes.size(), 1);
            const QString box = m_modal.boxes.constFirst();
            QVERIFY2(box.startsWith(QStringLiteral("Greška|Greška pri slanju e-mail poruke\r\n") + failure),
                     qPrintable(box));
            QVERIFY(!box.contains(password));
            QCOMPARE(server.messages().size(), 0);
        }
    }

    void contentArrivesIntact()
    {
        SmtpTestServer server;
        QVERIFY2(server.start({QStringLiteral("--starttls"), m_cert, m_key, QStringLiteral("--auth"), QStringLiteral("petar:tajna")}), server.output().constData());
        setIdentity(server.port(), false, QStringLiteral("petar"), QStringLiteral("tajna"));

        QTemporaryDir dir;
        QByteArray binary(70000, '\0');
        for (char &c : binary)
            c = char(QRandomGenerator::global()->bounded(256));
        const QString first = dir.filePath(QStringLiteral("račun.pdf"));
        const QString second = dir.filePath(QStringLiteral("spisak.txt"));
        QFile f1(first), f2(second);
        QVERIFY(f1.open(QIODevice::WriteOnly) && f1.write(binary) == binary.size());
        QVERIFY(f2.open(QIODevice::WriteOnly) && f2.write("prvi\r\ndrugi\n") > 0);
        f1.close();
        f2.close();

        TMail dlg;
        dlg.create();
        m_modal.boxes.clear();
        sendFrom(dlg, QStringLiteral("Kupac <kupac@b.rs>; drugi@c.rs"),
                 QStringLiteral("Račun čćžšđ ČĆŽŠĐ\r\nBcc: uljez@x.rs"), QStringLiteral("  Poštovani,\n\nu prilogu.  "),
                 first + QStringLiteral(" ; ") + second);
        QCOMPARE(m_modal.boxes, QStringList());
        QCOMPARE(dlg.info()->text(), QStringLiteral("Poslato"));
        test::saveScreenshot(&dlg, QStringLiteral("mail-sent"));

        const QList<ReceivedMail> got = server.messages();
        QCOMPARE(got.size(), 1);
        const ReceivedMail &m = got[0];
        QCOMPARE(m.from, QStringLiteral("petar@firma.rs"));
        // The recipients and, blind, the sender's own address.
        QCOMPARE(m.to, (QStringList{"kupac@b.rs", "drugi@c.rs", "petar@firma.rs"}));
        QCOMPARE(m.headersNamed(QStringLiteral("Bcc")), QStringList());
        const QStringList subject = m.headersNamed(QStringLiteral("Subject"));
        QCOMPARE(subject.size(), 1);
        QCOMPARE(decodeWords(subject[0]), QStringLiteral("Račun čćžšđ ČĆŽŠĐ Bcc: uljez@x.rs"));
        QCOMPARE(decodeWords(m.headersNamed(QStringLiteral("From")).value(0)),
                 QStringLiteral("Petar Petrović <petar@firma.rs>"));

        const auto files = attachmentsOf(m.data);
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].second, binary);
        QCOMPARE(files[1].first, QStringLiteral("spisak.txt"));
        QCOMPARE(files[1].second, QByteArray("prvi\r\ndrugi\n"));
        QVERIFY(m.data.contains("filename*=UTF-8''ra%C4%8Dun.pdf"));
        QVERIFY(m.data.contains(QByteArray("Poštovani,\r\n\r\nu prilogu.").toBase64()));
    }

    void logRows()
    {
        SmtpTestServer server;
        QVERIFY2(server.start({QStringLiteral("--starttls"), m_cert, m_key, QStringLiteral("--auth"), QStringLiteral("petar:tajna")}), server.output().constData());
        setIdentity(server.port(), false, QStringLiteral("petar"), QStringLiteral("tajna"));
        // (the log is only added to: emptied as the owner)
        zpv::test::execAsOwner(QStringLiteral("delete from korisnik_act_mail"));

        TMail dlg;
        dlg.create();
        m_modal.boxes.clear();
        sendFrom(dlg, QStringLiteral("a@b.rs"), QStringLiteral("C:\\Izvodi\\mart"), QStringLiteral("x"),
                 QStringLiteral("/nema/fajla.pdf"));
        QCOMPARE(dlg.info()->text(), QStringLiteral("Greška"));
        QVERIFY(m_modal.boxes.value(0).contains(QStringLiteral("AddAttachment")));
        // Corrected, sent again from the same dialog.
        sendFrom(dlg, QStringLiteral(" a@b.rs "), QStringLiteral("C:\\Izvodi\\mart"), QStringLiteral("x"));
        QCOMPARE(dlg.info()->text(), QStringLiteral("Poslato"));

        const ExecOutcome rows = m_db.connection()->exec(
            QStringLiteral("select id, hid, mailclient, posiljalac, primalac, naslov, prilog, status, "
                           "vreme is not null, row_to_json(k)::text from korisnik_act_mail k "
                           "where korisnik='91' order by id"),
            false);
        QVERIFY(rows.ok);
        const auto &r = *rows.result;
        QCOMPARE(r.rows(), 2);
        QCOMPARE(r.cell(0, 0).toInt(), 1);
        QCOMPARE(r.cell(1, 0).toInt(), 2);
        QCOMPARE(r.cell(0, 1).text().trimmed(), QStringLiteral("WS-7"));
        QCOMPARE(r.cell(0, 2).text(), QStringLiteral("CDO.Message"));
        QCOMPARE(r.cell(0, 3).text(), QStringLiteral("petar@firma.rs"));
        QCOMPARE(r.cell(1, 4).text(), QStringLiteral("a@b.rs"));
        QCOMPARE(r.cell(0, 5).text(), QStringLiteral("C:\\\\Izvodi\\\\mart"));
        QCOMPARE(r.cell(0, 6).text(), QStringLiteral("/nema/fajla.pdf"));
        QCOMPARE(r.cell(0, 7).logical(), false);
        QCOMPARE(r.cell(1, 7).logical(), true);
        QCOMPARE(r.cell(1, 8).logical(), true);
        // Nothing of the account's secrets is logged.
        QVERIFY(!r.cell(0, 9).text().contains(u"tajna"));
        QVERIFY(!r.cell(1, 9).text().contains(u"tajna"));
    }

    // While the server takes its time the window goes on: timers fire, the busy box turns, and
    // the database connection is free for other statements.
    void sendingDoesNotFreezeTheWindow()
    {
        SmtpTestServer server;
        QVERIFY2(server.start({QStringLiteral("--starttls"), m_cert, m_key, QStringLiteral("--auth"),
                               QStringLiteral("petar:tajna"), QStringLiteral("--delay"),
                               QStringLiteral("1.5")}),
                 server.output().constData());
        setIdentity(server.port(), false, QStringLiteral("petar"), QStringLiteral("tajna"));
        TMail dlg;
        dlg.create();
        int ticks = 0;
        int statements = 0;
        bool sawSending = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            sawSending = sawSending || dlg.isSending();
            if (dlg.isSending() && m_db.connection()->exec(QStringLiteral("select 1"), false).ok)
                ++statements;
        });
        timer.start(100);
        m_modal.boxes.clear();
        sendFrom(dlg, QStringLiteral("a@b.rs"), QStringLiteral("Sporo"));
        timer.stop();
        QCOMPARE(dlg.info()->text(), QStringLiteral("Poslato"));
        QVERIFY(sawSending);
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        QVERIFY(statements >= 5);
        QVERIFY(dlg.isEnabled()); // the busy box gave the window back
    }

    void implicitTlsOnPort465()
    {
        SmtpTestServer server;
        if (!server.start({QStringLiteral("--smtps"), m_cert, m_key}, 465))
            QSKIP("port 465 cannot be opened here");
        setIdentity(465, true, QStringLiteral("petar"), QStringLiteral("tajna"));
        TMail dlg;
        dlg.create();
        m_modal.boxes.clear();
        sendFrom(dlg, QStringLiteral("a@b.rs"), QStringLiteral("SMTPS"));
        QVERIFY2(dlg.info()->text() == QStringLiteral("Poslato"), qPrintable(m_modal.boxes.join(u'\n')));
        QCOMPARE(server.messages().size(), 1);
    }

    void noSenderChosen()
    {
        exec(QStringLiteral("update korisnik_identitet set acc_port=0"));
        TMail dlg;
        dlg.create();
        QCOMPARE(dlg.edtFrom()->item(), 0);
        m_modal.boxes.clear();
        sendFrom(dlg, QStringLiteral("a@b.rs"), QStringLiteral("Naslov"));
        QCOMPARE(dlg.info()->text(), QStringLiteral("Greška"));
        QVERIFY(m_modal.boxes.value(0).contains(QStringLiteral("\r\nFrom\r\n")));
        exec(QStringLiteral("update korisnik_identitet set acc_port=25"));
    }

    void sendMailByName()
    {
        const int before = logCount();
        QString to, subject, focus;
        bool visible = false;
        m_modal.act([&](ModalRequest &r) {
            auto *dlg = qobject_cast<TMail *>(r.dialog.data());
            QVERIFY(dlg);
            visible = dlg->isVisible();
            to = dlg->edtTo()->text();
            subject = dlg->edtSubject()->text();
            focus = dlg->focusWidget() == dlg->edtTo() ? QStringLiteral("EdtTo") : QString();
            test::saveScreenshot(dlg, QStringLiteral("mail"));
            QTest::keyClick(dlg, Qt::Key_Escape);
        });
        const Value args[] = {Value(), Value("kupac@b.rs"), Value(""), Value(""), Value("")};
        Result<Value> r = callByName(QStringLiteral("MAIL"), QStringLiteral("SENDMAIL"), args);
        QCOMPARE(m_modal.pending(), 0);
        QVERIFY2(r.ok(), qPrintable(r.ok() ? QString() : r.error().message));
        QVERIFY(r.value().isNil());
        QVERIFY(visible);
        QCOMPARE(to, QStringLiteral("kupac@b.rs"));
        QCOMPARE(subject, QString());
        QCOMPARE(focus, QStringLiteral("EdtTo"));
        QCOMPARE(logCount(), before); // Escape sends nothing and logs nothing
    }
};

QTEST_MAIN(TstMailSend)
#include "tst_mailsend.moc"
