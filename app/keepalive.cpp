#include "app/keepalive.h"

#include "db/tpostgre.h"
#include "platform/dyn.h"
#include "platform/globals.h"

#include <QThread>
#include <QTimer>

namespace zpv::shell {

bool doTimeEvent(const Value &connection)
{
    if (connection.isNil() || !connection.isObject() || !connection.object())
        return false;
    // The connection's own state is read inside keepAlive, under the busy lock.
    const auto target = std::dynamic_pointer_cast<TPostGre>(connection.object());
    return target && target->keepAlive();
}

KeepAlive::KeepAlive(int intervalMs) : m_thread(std::make_unique<QThread>())
{
    auto *timer = new QTimer;
    timer->setInterval(intervalMs);
    timer->moveToThread(m_thread.get());
    connect(m_thread.get(), &QThread::started, timer, qOverload<>(&QTimer::start));
    connect(m_thread.get(), &QThread::finished, timer, &QObject::deleteLater);
    connect(timer, &QTimer::timeout, timer, [this] {
        if (doTimeEvent(globalVariable(u"oPg")))
            ++m_sent;
        else
            ++m_skipped;
    });
    m_thread->start();
}

KeepAlive::~KeepAlive()
{
    stop();
}

void KeepAlive::stop()
{
    if (m_thread && m_thread->isRunning()) {
        m_thread->quit();
        m_thread->wait();
    }
}

} // namespace zpv::shell
