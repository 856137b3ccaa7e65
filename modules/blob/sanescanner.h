#pragma once

#include "blob_export.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// Scanning through SANE, loaded by name when a scan starts: a machine without it has no
// scanner, and nothing else changes.
namespace zpv::blob {

struct ScanDevice
{
    QString name;  // what SANE opens, "test:0"
    QString label; // what the user reads
};

// The scan types: B/W 1, Gray 2, RGB 4, Palette 8. Palette has no SANE mode and scans in colour.
enum class ScanOutcome { Picture, Cancelled, Failed };

class BLOB_EXPORT SaneSession
{
public:
    // Loads and initialises the library; isOpen() is false when it cannot be loaded.
    SaneSession();
    ~SaneSession();
    SaneSession(const SaneSession &) = delete;
    SaneSession &operator=(const SaneSession &) = delete;

    bool isOpen() const { return m_api != nullptr; }
    QList<ScanDevice> devices() const;
    // One picture from the device in the mode of the mask, scanned by the helper program
    // zpvskener beside this one. SANE's backends end a scan by cancelling their reader thread
    // at any instruction (inside the allocator, holding its lock): that happens in the helper,
    // which is ended once it has sent the picture or the stop, so no scan can hang this process.
    ScanOutcome acquire(const QString &device, int mask, QImage &picture, QString *detail = nullptr);

    // The helper's side: the scan in this process. `report` gets the outcome before the scan
    // is ended in the library (which may never return).
    using Report = std::function<void(ScanOutcome, const QImage &, const QString &detail)>;
    void scanHere(const QString &device, int mask, const Report &report);

    // Tests: the library file to load (empty: the system's).
    static void setLibraryForTest(const QString &file);

    struct Api; // the library's functions

private:
    const Api *m_api = nullptr;
};

} // namespace zpv::blob
