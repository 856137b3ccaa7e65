#include "platform/dyn.h"

#include "platform/errorhandler.h"

#include <QHash>

#include <mutex>

namespace zpv {

Dyn::~Dyn() = default;

bool Dyn::getMember(QStringView, Value &) const
{
    return false;
}

bool Dyn::setMember(QStringView, const Value &)
{
    return false;
}

bool Dyn::callMethod(QStringView, std::span<const Value>, Value &)
{
    return false;
}

namespace {

// The reference of each object that has one, so every value of an object shares it.
struct RefTable
{
    std::mutex mutex;
    QHash<const QObject *, std::weak_ptr<ObjectRef>> refs;
};

RefTable &refTable()
{
    static RefTable *table = new RefTable; // outlives values destroyed at exit
    return *table;
}

} // namespace

ObjectRef::ObjectRef(QObject *object, Dyn *dyn, Ownership ownership)
    : m_object(object)
    , m_key(object)
    , m_dyn(dyn)
    , m_className(dyn->className())
    , m_ownership(ownership)
    , m_hadParent(object->parent() != nullptr)
{
}

ObjectRef::~ObjectRef()
{
    {
        RefTable &t = refTable();
        std::lock_guard lock(t.mutex);
        auto it = t.refs.find(m_key);
        // A newer reference may have replaced this one while it was being destroyed.
        if (it != t.refs.end() && it->expired())
            t.refs.erase(it);
    }
    QObject *object = m_object.data();
    if (object && m_ownership == Ownership::Owned && (m_hadParent || !object->parent()))
        object->deleteLater();
}

bool ObjectRef::gone(QStringView name) const
{
    if (m_object)
        return false;
    raiseObjectGone(m_className, name);
    return true;
}

QString ObjectRef::className() const
{
    return m_object ? m_dyn->className() : m_className;
}

bool ObjectRef::getMember(QStringView name, Value &out) const
{
    if (gone(name)) {
        out = Value();
        return true;
    }
    return m_dyn->getMember(name, out);
}

bool ObjectRef::setMember(QStringView name, const Value &value)
{
    return gone(name) || m_dyn->setMember(name, value);
}

bool ObjectRef::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (gone(name)) {
        result = Value();
        return true;
    }
    return m_dyn->callMethod(name, args, result);
}

Value objectValue(QObject *object, Dyn *dyn, Ownership ownership)
{
    if (!object || !dyn)
        return {};
    RefTable &t = refTable();
    std::lock_guard lock(t.mutex);
    std::weak_ptr<ObjectRef> &slot = t.refs[object];
    std::shared_ptr<ObjectRef> ref = slot.lock();
    // A reference whose object is gone belongs to an earlier object at the same address.
    if (!ref || ref->qobject() != object) {
        ref = std::make_shared<ObjectRef>(object, dyn, ownership);
        slot = ref;
    } else if (ownership == Ownership::Owned && ref->m_ownership != Ownership::Owned) {
        ref->m_ownership = Ownership::Owned;
        ref->m_hadParent = object->parent() != nullptr;
    }
    return Value(ObjectPtr(std::move(ref)));
}

Dyn *dynOf(const Value &value)
{
    Dyn *d = value.object().get();
    if (auto *ref = dynamic_cast<ObjectRef *>(d))
        return ref->target();
    return d;
}

void raiseObjectGone(const QString &className, QStringView member)
{
    ErrorInfo e;
    e.description = QStringLiteral("Objekat više ne postoji.");
    e.operation = className.isEmpty() ? member.toString() : className + u':' + member;
    e.genCode = ErrorCode::ObjectGone;
    raiseError(e);
}

Value member(const Value &object, QStringView name)
{
    Value out;
    if (const ObjectPtr &o = object.object())
        o->getMember(name, out);
    return out;
}

bool setMember(const Value &object, QStringView name, const Value &value)
{
    if (const ObjectPtr &o = object.object())
        return o->setMember(name, value);
    return false;
}

Value callMethod(const Value &object, QStringView name, std::span<const Value> args, bool *found)
{
    Value out;
    bool ok = false;
    if (const ObjectPtr &o = object.object())
        ok = o->callMethod(name, args, out);
    if (found)
        *found = ok;
    return out;
}

} // namespace zpv
