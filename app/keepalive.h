#pragma once

#include "platform/value.h"

#include <QObject>

#include <atomic>
#include <memory>

class QThread;

namespace zpv::shell {

// The keep-alive action: "select 1;" on the connection when it is the connected TPostGre and
// no statement runs; a connection the server dropped is re-established with its session
// set-up. Every failure is logged, never shown. True when the statement was sent.
bool doTimeEvent(const Value &connection);

// A timer on a thread of its own that runs doTimeEvent(oPg) every interval. It never waits for
// the connection: a tick that falls while a statement runs is skipped.
class KeepAlive final : public QObject
{
    Q_OBJECT

public:
    explicit KeepAlive(int intervalMs = 60000);
    ~KeepAlive() override;
    void stop();

    int sent() const { return m_sent.load(); }
    int skipped() const { return m_skipped.load(); }

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<int> m_sent{0};
    std::atomic<int> m_skipped{0};
};

} // namespace zpv::shell
