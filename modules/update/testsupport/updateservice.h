#pragma once

#include "platform/testsupport/localserver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The local HTTPS update service of the tests (updatetestserver.py) with its own certificate,
// serving the files of a folder.
class UpdateService
{
public:
    QString root() const { return m_dir.path() + QStringLiteral("/root"); }
    QString caFile() const { return m_dir.path() + QStringLiteral("/cert.pem"); }
    QString base() const { return QStringLiteral("https://127.0.0.1:%1/").arg(m_port); }

    bool start(const QByteArray &connKey = {}, int slowSeconds = 0)
    {
        QDir().mkpath(root());
        const auto cert = zpv::test::runProgram(
            QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
             m_dir.path() + QStringLiteral("/key.pem"), QStringLiteral("-out"), caFile(),
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!cert.ok)
            return false;
        if (!m_server.start(QStringLiteral(ZPV_UPDATE_TEST_SERVER),
                            {QStringLiteral("--cert"), caFile(),
                             m_dir.path() + QStringLiteral("/key.pem"), QStringLiteral("--root"),
                             root(), QStringLiteral("--key"), QString::fromLatin1(connKey.toHex()),
                             QStringLiteral("--slow"), QString::number(slowSeconds)}))
            return false;
        m_port = m_server.port();
        return true;
    }
    QByteArray output() const { return m_server.output(); }
    void put(const QString &path, const QByteArray &data) const
    {
        const QString full = root() + u'/' + path;
        QDir().mkpath(QFileInfo(full).path());
        QFile f(full);
        f.open(QIODevice::WriteOnly);
        f.write(data);
    }

private:
    QTemporaryDir m_dir;
    zpv::test::LocalServer m_server;
    int m_port = 0;
};
