#pragma once

#include "gui/arkon/arkon_export.h"
#include "platform/dyn.h"

namespace zpv {

// Registry values over the settings store. Numbers are kept as the registry's "dword:"
// text (eight hexadecimal digits) so they read back as numbers; everything else as text.
ARKON_EXPORT Value regReadEntry(const QString &keyPath, const QString &name);
ARKON_EXPORT bool regWriteEntry(const QString &keyPath, const QString &name, const Value &value);

// A registry key: `New`(key path with its hive), `Status`, `GetValue`, `SetValue`, `ValueList`,
// `Destroy`.
class ARKON_EXPORT TRegistry final : public Dyn, public std::enable_shared_from_this<TRegistry>
{
public:
    explicit TRegistry(QString keyPath = {}) : m_keyPath(std::move(keyPath)) {}

    void open(const QString &keyPath) { m_keyPath = keyPath; }
    const QString &keyPath() const { return m_keyPath; }
    // True when the key holds values.
    bool status() const;
    QString getValue(const QString &name) const;
    bool setValue(const QString &name, const QString &text);
    // {{name, text}, ...}
    Value valueList() const;

    QString className() const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QString m_keyPath;
};

} // namespace zpv
