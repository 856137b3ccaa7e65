#include "platform/globals.h"

#include <QHash>
#include <QMutex>

namespace zpv {

namespace {
struct Globals
{
    QMutex mutex;
    QHash<QString, Value> values;
};
Globals &globals()
{
    static Globals *g = new Globals; // outlives every library's static destructors
    return *g;
}
} // namespace

Value globalVariable(QStringView name)
{
    Globals &g = globals();
    QMutexLocker lock(&g.mutex);
    return g.values.value(name.toString().toUpper());
}

void setGlobalVariable(QStringView name, const Value &value)
{
    Globals &g = globals();
    QMutexLocker lock(&g.mutex);
    g.values.insert(name.toString().toUpper(), value);
}

bool hasGlobalVariable(QStringView name)
{
    Globals &g = globals();
    QMutexLocker lock(&g.mutex);
    return g.values.contains(name.toString().toUpper());
}

} // namespace zpv
