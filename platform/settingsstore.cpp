#include "platform/settingsstore.h"

#include "platform/folders.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QSettings>

namespace zpv {

namespace {

// QSettings groups use "/"; registry paths use "\". Lower case makes the lookup
// case-insensitive on every backend.
QString normalizedKey(const QString &keyPath, const QString &name)
{
    QString key = keyPath.toLower();
    key.replace(u'\\', u'/');
    while (key.endsWith(u'/'))
        key.chop(1);
    key.replace(u' ', u'_');
    QString value = name.toLower();
    value.replace(u'/', u'_');
    value.replace(u'\\', u'_');
    if (value.isEmpty())
        value = QStringLiteral("(default)");
    return key + u'/' + value;
}

class IniSettingsStore final : public SettingsStore
{
public:
    explicit IniSettingsStore(const QString &file) : m_settings(file, QSettings::IniFormat) {}

    QString read(const QString &keyPath, const QString &name) const override
    {
        QMutexLocker lock(&m_mutex);
        return m_settings.value(normalizedKey(keyPath, name)).toString();
    }
    bool contains(const QString &keyPath, const QString &name) const override
    {
        QMutexLocker lock(&m_mutex);
        return m_settings.contains(normalizedKey(keyPath, name));
    }
    bool write(const QString &keyPath, const QString &name, const QString &text) override
    {
        QMutexLocker lock(&m_mutex);
        m_settings.setValue(normalizedKey(keyPath, name), text);
        m_settings.sync();
        return m_settings.status() == QSettings::NoError;
    }
    bool remove(const QString &keyPath, const QString &name) override
    {
        QMutexLocker lock(&m_mutex);
        m_settings.remove(normalizedKey(keyPath, name));
        m_settings.sync();
        return m_settings.status() == QSettings::NoError;
    }
    QStringList valueNames(const QString &keyPath) const override
    {
        QMutexLocker lock(&m_mutex);
        QString group = normalizedKey(keyPath, QStringLiteral("x"));
        group.chop(2);
        m_settings.beginGroup(group);
        QStringList keys = m_settings.childKeys();
        m_settings.endGroup();
        return keys;
    }

private:
    mutable QMutex m_mutex;
    mutable QSettings m_settings;
};

class MemorySettingsStore final : public SettingsStore
{
public:
    QString read(const QString &keyPath, const QString &name) const override
    {
        QMutexLocker lock(&m_mutex);
        return m_values.value(normalizedKey(keyPath, name));
    }
    bool contains(const QString &keyPath, const QString &name) const override
    {
        QMutexLocker lock(&m_mutex);
        return m_values.contains(normalizedKey(keyPath, name));
    }
    bool write(const QString &keyPath, const QString &name, const QString &text) override
    {
        QMutexLocker lock(&m_mutex);
        m_values.insert(normalizedKey(keyPath, name), text);
        return true;
    }
    bool remove(const QString &keyPath, const QString &name) override
    {
        QMutexLocker lock(&m_mutex);
        return m_values.remove(normalizedKey(keyPath, name)) > 0;
    }
    QStringList valueNames(const QString &keyPath) const override
    {
        QMutexLocker lock(&m_mutex);
        QString prefix = normalizedKey(keyPath, QStringLiteral("x"));
        prefix.chop(1);
        QStringList out;
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
            if (it.key().startsWith(prefix) && !it.key().mid(prefix.size()).contains(u'/'))
                out.append(it.key().mid(prefix.size()));
        }
        return out;
    }

private:
    mutable QMutex m_mutex;
    QHash<QString, QString> m_values;
};

SettingsStore *g_override = nullptr;

} // namespace

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> makeIniSettingsStore(const QString &file)
{
    QString path = file;
    if (path.isEmpty()) {
        const QString dir = userConfigDir();
        QDir().mkpath(dir);
        path = dir + u"/registry.ini";
    }
    return std::make_unique<IniSettingsStore>(path);
}

std::unique_ptr<SettingsStore> makeMemorySettingsStore()
{
    return std::make_unique<MemorySettingsStore>();
}

SettingsStore &settingsStore()
{
    if (g_override)
        return *g_override;
    static std::unique_ptr<SettingsStore> store = makeIniSettingsStore();
    return *store;
}

void setSettingsStore(SettingsStore *store)
{
    g_override = store;
}

QString applicationKey(const QString &subKey)
{
    QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\ZPV\\Veltana");
    if (!subKey.isEmpty())
        key += u'\\' + subKey;
    return key;
}

} // namespace zpv
