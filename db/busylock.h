#pragma once

#include "db/postgresql_export.h"

namespace zpv {

// The one process-wide busy flag of the database connections (lPgReady): at most one
// statement or large-object call runs in the process at a time. The owner thread is recorded,
// so a thread that asks again while it holds the lock is refused instead of waiting for itself.
class POSTGRESQL_EXPORT BusyLock
{
public:
    enum class Claim { Acquired, ReEntered, Busy };

    // Waits without limit while another thread holds it; ReEntered when this thread does.
    static Claim acquire();
    // Never waits: Busy while any thread holds it (the keep-alive skips its tick then).
    static Claim tryAcquire();
    static void release();
    static bool isHeld();
    static bool heldByCurrentThread();
};

// Scoped claim; releases on every path out when it acquired.
class POSTGRESQL_EXPORT BusyGuard
{
public:
    enum class Mode { Wait, Try };
    explicit BusyGuard(Mode mode = Mode::Wait);
    ~BusyGuard();
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

    bool acquired() const { return m_claim == BusyLock::Claim::Acquired; }
    BusyLock::Claim claim() const { return m_claim; }
    // Releases early (before a message box is shown).
    void release();

private:
    BusyLock::Claim m_claim;
};

} // namespace zpv
