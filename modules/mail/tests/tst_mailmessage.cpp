#include "modules/mail/mailmessage.h"
#include "modules/mail/smtpclient.h"

#include <QTest>

using namespace zpv::mail;

class TstMailMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recipients_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("error");
        QTest::newRow("one") << "pera@firma.rs" << QStringList{"pera@firma.rs"} << QString();
        QTest::newRow("comma and semicolon")
            << " a@b.rs, c@d.rs ;e@f.rs;" << QStringList{"a@b.rs", "c@d.rs", "e@f.rs"} << QString();
        QTest::newRow("display name") << "Pera Perić <pera@firma.rs>" << QStringList{"pera@firma.rs"} << QString();
        QTest::newRow("no at") << "pera" << QStringList() << "Neispravna adresa: pera";
        QTest::newRow("blank inside") << "pe ra@x.rs" << QStringList() << "Neispravna adresa: pe ra@x.rs";
        QTest::newRow("line break cannot add a header")
            << "a@b.rs\r\nBcc: x@y.rs" << QStringList() << "Neispravna adresa: a@b.rs Bcc: x@y.rs";
        QTest::newRow("empty") << "  ; " << QStringList() << "Primalac poruke nije popunjen";
    }
    void recipients()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, addresses);
        QFETCH(QString, error);
        const zpv::Result<QList<Mailbox>> r = parseRecipients(text);
        QCOMPARE(r.ok() ? QString() : r.error().message, error);
        QStringList got;
        if (r.ok())
            for (const Mailbox &m : r.value())
                got.append(m.address);
        QCOMPARE(got, addresses);
    }

    void headerEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("plain ascii") << "Izvod 5" << QByteArray("Izvod 5");
        QTest::newRow("serbian letters") << "Račun" << QByteArray("=?UTF-8?B?UmHEjXVu?=");
        QTest::newRow("line break becomes a blank") << "a\r\nb" << QByteArray("a b");
    }
    void headerEncoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(encodeHeaderText(text), encoded);
    }

    void longHeaderFoldsIntoShortWords()
    {
        const QString subject = QStringLiteral("Čačak ćevapi žurka đak šuma ").repeated(6);
        const QByteArray encoded = encodeHeaderText(subject);
        for (const QByteArray &line : encoded.split('\n')) {
            QVERIFY(line.trimmed().size() <= 76);
            QVERIFY(!line.contains('\r') || line.endsWith('\r'));
        }
        QString decoded;
        for (QByteArray w : encoded.split('\n')) {
            w = w.trimmed();
            decoded += QString::fromUtf8(QByteArray::fromBase64(w.mid(10, w.size() - 12)));
        }
        QCOMPARE(decoded, subject);
    }

    void mailboxes()
    {
        QCOMPARE(formatMailbox({QStringLiteral("Pera \"Mali\""), QStringLiteral("p@x.rs")}),
                 QByteArray("\"Pera \\\"Mali\\\"\" <p@x.rs>"));
        QCOMPARE(formatMailbox({QString(), QStringLiteral("p@x.rs")}), QByteArray("<p@x.rs>"));
        QCOMPARE(formatMailbox({QStringLiteral("Đorđe"), QStringLiteral("d@x.rs")}),
                 QByteArray("=?UTF-8?B?xJBvcsSRZQ==?= <d@x.rs>"));
    }

    void urls_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("ssl");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "mail.firma.rs" << 25 << false << "smtp://mail.firma.rs:25";
        QTest::newRow("ssl on 465") << "mail.firma.rs" << 465 << true << "smtps://mail.firma.rs:465";
        QTest::newRow("ssl elsewhere: starttls") << "mail.firma.rs" << 587 << true << "smtp://mail.firma.rs:587";
        QTest::newRow("not a host name") << "x/../y?" << 25 << false << "";
        QTest::newRow("port out of range") << "mail.firma.rs" << 0 << false << "";
    }
    void urls()
    {
        QFETCH(QString, server);
        QFETCH(int, port);
        QFETCH(bool, ssl);
        QFETCH(QString, url);
        const zpv::Result<QString> r = smtpUrl({server, port, ssl, {}, {}});
        QCOMPARE(r.ok() ? r.value() : QString(), url);
    }

    void messageWithoutAttachments()
    {
        MailContent c;
        c.from = {QStringLiteral("Pera"), QStringLiteral("pera@firma.rs")};
        c.to = {{QString(), QStringLiteral("a@b.rs")}};
        c.subject = QStringLiteral("Test");
        c.body = QStringLiteral("Red 1\nRed 2");
        c.date = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
        const QByteArray msg = buildMessage(c);
        QVERIFY(msg.contains("From: \"Pera\" <pera@firma.rs>\r\n"));
        QVERIFY(msg.contains("To: <a@b.rs>\r\n"));
        QVERIFY(msg.contains("Subject: Test\r\n"));
        QVERIFY(!msg.contains("Bcc:"));
        QVERIFY(msg.contains("Content-Type: text/plain; charset=UTF-8"));
        const QByteArray body = msg.mid(msg.indexOf("\r\n\r\n") + 4);
        QCOMPARE(QByteArray::fromBase64(body), QByteArray("Red 1\r\nRed 2"));
    }
};

QTEST_GUILESS_MAIN(TstMailMessage)
#include "tst_mailmessage.moc"
