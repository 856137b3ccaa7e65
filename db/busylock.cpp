#include "db/busylock.h"

#include "platform/globals.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace zpv {

namespace {

struct State
{
    std::mutex mutex;
    std::condition_variable freed;
    bool held = false;
    std::atomic<Qt::HANDLE> owner{nullptr};
};

State &state()
{
    static State *s = new State;
    return *s;
}

void publishReady(bool ready)
{
    setGlobalVariable(u"lPgReady", Value(ready));
}

} // namespace

BusyLock::Claim BusyLock::acquire()
{
    State &s = state();
    const Qt::HANDLE self = QThread::currentThreadId();
    std::unique_lock lock(s.mutex);
    if (s.held && s.owner.load() == self)
        return Claim::ReEntered;
    s.freed.wait(lock, [&] { return !s.held; });
    s.held = true;
    s.owner.store(self);
    publishReady(false); // under the mutex, so the mirror never lags behind the lock
    return Claim::Acquired;
}

BusyLock::Claim BusyLock::tryAcquire()
{
    State &s = state();
    const Qt::HANDLE self = QThread::currentThreadId();
    std::unique_lock lock(s.mutex);
    if (s.held)
        return s.owner.load() == self ? Claim::ReEntered : Claim::Busy;
    s.held = true;
    s.owner.store(self);
    publishReady(false); // under the mutex, so the mirror never lags behind the lock
    return Claim::Acquired;
}

void BusyLock::release()
{
    State &s = state();
    {
        std::lock_guard lock(s.mutex);
        s.held = false;
        s.owner.store(nullptr);
        publishReady(true);
    }
    s.freed.notify_one();
}

bool BusyLock::isHeld()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    return s.held;
}

bool BusyLock::heldByCurrentThread()
{
    return state().owner.load() == QThread::currentThreadId();
}

BusyGuard::BusyGuard(Mode mode)
    : m_claim(mode == Mode::Wait ? BusyLock::acquire() : BusyLock::tryAcquire())
{
}

BusyGuard::~BusyGuard()
{
    release();
}

void BusyGuard::release()
{
    if (m_claim == BusyLock::Claim::Acquired) {
        BusyLock::release();
        m_claim = BusyLock::Claim::Busy;
    }
}

} // namespace zpv
