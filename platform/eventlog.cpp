#include "platform/eventlog.h"

#include <QMutex>

#include <syslog.h>

namespace zpv {

namespace {

class SyslogEventLog final : public EventLog
{
public:
    // The source name is the application identity joined by "_" (abbreviation, edition, version).
    SyslogEventLog() { openlog("ZPV_Veltana_2.0", LOG_PID, LOG_USER); }
    void write(Type type, const QString &text) override
    {
        const int priority = type == Type::Error     ? LOG_ERR
                             : type == Type::Warning ? LOG_WARNING
                                                     : LOG_INFO;
        syslog(priority, "%s", text.toUtf8().constData());
    }
};

QMutex g_mutex;
EventLog *g_override = nullptr;

RecordingEventLog *memoryLog()
{
    static RecordingEventLog *log = qEnvironmentVariable("ZPV_EVENTLOG") == u"memory"
                                        ? new RecordingEventLog
                                        : nullptr;
    return log;
}

} // namespace

EventLog::~EventLog() = default;

void RecordingEventLog::write(Type type, const QString &text)
{
    static const char *const names[] = {"I", "W", "E"};
    QMutexLocker lock(&g_mutex);
    m_entries.append(QLatin1String(names[int(type)]) + u' ' + text);
}

QStringList RecordingEventLog::entries() const
{
    QMutexLocker lock(&g_mutex);
    return m_entries;
}

void RecordingEventLog::clear()
{
    QMutexLocker lock(&g_mutex);
    m_entries.clear();
}

EventLog &eventLog()
{
    if (EventLog *o = g_override)
        return *o;
    if (RecordingEventLog *m = memoryLog())
        return *m;
    static SyslogEventLog sys;
    return sys;
}

void setEventLog(EventLog *log)
{
    g_override = log;
}

RecordingEventLog *recordingEventLog()
{
    return memoryLog();
}

} // namespace zpv
