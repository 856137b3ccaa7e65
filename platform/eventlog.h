#pragma once

#include "platform/export.h"

#include <QString>
#include <QStringList>

namespace zpv {

// Stands in for the Windows application event log: syslog here, a recording log in tests
// (environment ZPV_EVENTLOG=memory).
class PLATFORM_EXPORT EventLog
{
public:
    enum class Type { Information, Warning, Error };
    virtual ~EventLog();
    virtual void write(Type type, const QString &text) = 0;
};

class PLATFORM_EXPORT RecordingEventLog final : public EventLog
{
public:
    void write(Type type, const QString &text) override;
    QStringList entries() const;
    void clear();

private:
    QStringList m_entries;
};

// The process's log, under the source name "ZPV_Veltana_2.0".
PLATFORM_EXPORT EventLog &eventLog();
// Replaces the log (tests); nullptr restores the default. The caller keeps ownership.
PLATFORM_EXPORT void setEventLog(EventLog *log);
// The recording log when the process runs with ZPV_EVENTLOG=memory, else nullptr.
PLATFORM_EXPORT RecordingEventLog *recordingEventLog();

} // namespace zpv
