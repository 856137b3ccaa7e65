#include "gui/arkon/registry.h"

#include "platform/dyntable.h"

#include "gui/arkon/dynclass.h"

#include "platform/functionregistry.h"
#include "platform/settingsstore.h"

#include <cmath>

namespace zpv {

namespace {
const QString kDword = QStringLiteral("dword:");

QString encode(const Value &value)
{
    if (value.isNumber()) {
        const double d = value.number();
        if (d >= 0 && d <= 4294967295.0 && d == std::trunc(d))
            return kDword + QString::number(quint32(d), 16).rightJustified(8, u'0');
    }
    if (value.isLogical())
        return kDword + (value.logical() ? QStringLiteral("00000001") : QStringLiteral("00000000"));
    return value.isNumber() ? formatNumber(value.number()) : value.text();
}

Value decode(const QString &text)
{
    if (text.size() == kDword.size() + 8 && text.startsWith(kDword, Qt::CaseInsensitive)) {
        bool ok = false;
        const quint32 n = text.mid(kDword.size()).toUInt(&ok, 16);
        if (ok)
            return Value(double(n));
    }
    return Value(text);
}
} // namespace

Value regReadEntry(const QString &keyPath, const QString &name)
{
    return decode(settingsStore().read(keyPath, name));
}

bool regWriteEntry(const QString &keyPath, const QString &name, const Value &value)
{
    return settingsStore().write(keyPath, name, encode(value));
}

bool TRegistry::status() const
{
    return !m_keyPath.isEmpty() && !settingsStore().valueNames(m_keyPath).isEmpty();
}

QString TRegistry::getValue(const QString &name) const
{
    return settingsStore().read(m_keyPath, name);
}

bool TRegistry::setValue(const QString &name, const QString &text)
{
    return settingsStore().write(m_keyPath, name, text);
}

Value TRegistry::valueList() const
{
    ValueList pairs;
    for (const QString &name : settingsStore().valueNames(m_keyPath))
        pairs.push_back(Value::list(name, settingsStore().read(m_keyPath, name)));
    return Value::array(std::move(pairs));
}

QString TRegistry::className() const
{
    return QStringLiteral("TRegistry");
}

namespace {

const DynTable<TRegistry> &bindings()
{
    static const DynTable<TRegistry> table(
        {},
        {
            {"New", [](TRegistry &r, std::span<const Value> a) {
                 r.open(arg(a, 0).text());
                 return Value(ObjectPtr(r.shared_from_this()));
             }},
            {"ClassName", [](TRegistry &r, std::span<const Value>) { return Value(r.className()); }},
            {"Status", [](TRegistry &r, std::span<const Value>) { return Value(r.status()); }},
            {"GetValue", [](TRegistry &r, std::span<const Value> a) { return Value(r.getValue(arg(a, 0).text())); }},
            {"SetValue", [](TRegistry &r, std::span<const Value> a) {
                 return Value(r.setValue(arg(a, 0).text(), arg(a, 1).text()));
             }},
            {"ValueList", [](TRegistry &r, std::span<const Value>) { return r.valueList(); }},
            {"Destroy", [](TRegistry &, std::span<const Value>) { return Value(); }},
        });
    return table;
}

} // namespace

bool TRegistry::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

} // namespace zpv

using namespace zpv;

ZPV_FUNCTION(TREGISTRY)
{
    result = newClassObject<TRegistry>();
}

ZPV_FUNCTION(REGREADENTRY)
{
    result = regReadEntry(args[0].text(), args[1].text());
}

ZPV_FUNCTION(REGWRITEENTRY)
{
    result = regWriteEntry(args[0].text(), args[1].text(), args[2]);
}
