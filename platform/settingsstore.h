#pragma once

#include "platform/export.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace zpv {

// Stands in for the registry: the same key paths ("HKEY_CURRENT_USER\Software\ZPV\Veltana")
// and value texts; keys and value names compared without regard to case.
class PLATFORM_EXPORT SettingsStore
{
public:
    virtual ~SettingsStore();
    // Empty when the key or the value is missing.
    virtual QString read(const QString &keyPath, const QString &name) const = 0;
    virtual bool contains(const QString &keyPath, const QString &name) const = 0;
    // Creates key and value when missing.
    virtual bool write(const QString &keyPath, const QString &name, const QString &text) = 0;
    virtual bool remove(const QString &keyPath, const QString &name) = 0;
    virtual QStringList valueNames(const QString &keyPath) const = 0;
};

// An INI file per user (XDG_CONFIG_HOME/zpv/registry.ini).
PLATFORM_EXPORT std::unique_ptr<SettingsStore> makeIniSettingsStore(const QString &file = {});
PLATFORM_EXPORT std::unique_ptr<SettingsStore> makeMemorySettingsStore();

// The process's store (INI unless replaced).
PLATFORM_EXPORT SettingsStore &settingsStore();
// Replaces the store; the caller keeps ownership; nullptr restores the default.
PLATFORM_EXPORT void setSettingsStore(SettingsStore *store);

// "HKEY_CURRENT_USER\Software\ZPV\Veltana" followed by an optional sub-key.
PLATFORM_EXPORT QString applicationKey(const QString &subKey = {});

} // namespace zpv
