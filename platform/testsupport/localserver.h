#pragma once

// A local test service run as a python script that prints "READY <port>" once it listens on
// 127.0.0.1 (the mail and update tests' servers).

#include "platform/testsupport/outsideprogram.h"

#include <QProcess>
#include <QStringList>

namespace zpv::test {

class LocalServer
{
public:
    ~LocalServer() { stop(); }

    bool start(const QString &script, const QStringList &args)
    {
        if (!requireProgram(QStringLiteral("/usr/bin/python3")))
            return false;
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + args);
        if (!m_process.waitForStarted(5000))
            return false;
        while (m_process.waitForReadyRead(10000)) {
            m_output += m_process.readAll();
            const qsizetype ready = m_output.indexOf("READY ");
            if (ready >= 0 && m_output.indexOf('\n', ready) > 0) {
                m_port = m_output.mid(ready + 6, m_output.indexOf('\n', ready) - ready - 6).trimmed().toInt();
                return m_port > 0;
            }
        }
        m_output += m_process.readAll();
        return false;
    }
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    int port() const { return m_port; }
    QByteArray output() const { return m_output; }

private:
    QProcess m_process;
    QByteArray m_output;
    int m_port = 0;
};

} // namespace zpv::test
