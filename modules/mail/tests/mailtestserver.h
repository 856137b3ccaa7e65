#pragma once

#include "platform/testsupport/localserver.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

// One message as the local SMTP server received it.
struct ReceivedMail
{
    QString from;
    QStringList to;
    QByteArray data;
    bool tls = false;
    bool auth = false;

    // The header lines with their continuation lines joined, until the first blank line.
    QStringList headers() const
    {
        QStringList out;
        for (const QByteArray &line : data.left(data.indexOf("\r\n\r\n")).split('\n')) {
            const QString l = QString::fromLatin1(line).remove(u'\r');
            if ((l.startsWith(u' ') || l.startsWith(u'\t')) && !out.isEmpty())
                out.last() += l;
            else
                out.append(l);
        }
        return out;
    }
    QStringList headersNamed(const QString &name) const
    {
        QStringList out;
        for (const QString &h : headers())
            if (h.startsWith(name + u':', Qt::CaseInsensitive))
                out.append(h.mid(name.size() + 1).trimmed());
        return out;
    }
};

// Decodes RFC 2047 "B" words (UTF-8); blanks between adjacent words are dropped.
inline QString decodeWords(const QString &value)
{
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?=(?:\\s+(?==\\?))?"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out;
    QByteArray pending;
    qsizetype pos = 0;
    QRegularExpressionMatchIterator it = word.globalMatch(value);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += value.mid(pos, m.capturedStart() - pos);
        out += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        pos = m.capturedEnd();
    }
    return out + value.mid(pos);
}

// The attachments of a multipart message, {file name, decoded bytes}, in order.
inline QList<std::pair<QString, QByteArray>> attachmentsOf(const QByteArray &data)
{
    QList<std::pair<QString, QByteArray>> out;
    static const QRegularExpression boundaryRe(QStringLiteral("boundary=\"([^\"]+)\""));
    const QRegularExpressionMatch b = boundaryRe.match(QString::fromLatin1(data));
    if (!b.hasMatch())
        return out;
    const QByteArray sep = "--" + b.captured(1).toLatin1();
    qsizetype at = data.indexOf(sep);
    while (at >= 0) {
        const qsizetype next = data.indexOf(sep, at + sep.size());
        if (next < 0)
            break;
        const QByteArray part = data.mid(at + sep.size(), next - at - sep.size());
        const qsizetype body = part.indexOf("\r\n\r\n");
        const QByteArray head = part.left(body);
        static const QRegularExpression name(QStringLiteral("filename=\"([^\"]*)\""));
        const QRegularExpressionMatch n = name.match(QString::fromLatin1(head));
        if (n.hasMatch())
            out.append({n.captured(1), QByteArray::fromBase64(part.mid(body + 4))});
        at = next;
    }
    return out;
}

// The python SMTP server of the tests on 127.0.0.1, storing messages in a folder.
class SmtpTestServer
{
public:
    // The server picks a free port of its own and reports it.
    bool start(const QStringList &options, int port = 0)
    {
        return m_server.start(QStringLiteral(ZPV_SMTP_TEST_SERVER),
                              QStringList{QStringLiteral("--port"), QString::number(port), QStringLiteral("--out"),
                                          m_dir.path()}
                                  + options);
    }
    void stop() { m_server.stop(); }
    int port() const { return m_server.port(); }
    QByteArray output() const { return m_server.output(); }

    QList<ReceivedMail> messages() const
    {
        QList<ReceivedMail> out;
        const QDir dir(m_dir.path());
        for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::ReadOnly);
            const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
            ReceivedMail m;
            m.from = o.value(u"from").toString();
            for (const auto &v : o.value(u"to").toArray())
                m.to.append(v.toString());
            m.data = QByteArray::fromBase64(o.value(u"data").toString().toLatin1());
            m.tls = o.value(u"tls").toBool();
            m.auth = o.value(u"auth").toBool();
            out.append(m);
        }
        return out;
    }

private:
    QTemporaryDir m_dir;
    zpv::test::LocalServer m_server;
};
