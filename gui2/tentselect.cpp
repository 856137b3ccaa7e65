#include "gui2/tentselect.h"

#include "platform/dyntable.h"

#include "gui2/entitykinds.h"

#include "gui/arkon/ttype.h"
#include "platform/globals.h"

namespace zpv::modina2 {

TEntSelect::TEntSelect(QWidget *parent)
    : TSelSelect(parent)
{
    setTip(Value("N"));
}

void TEntSelect::setTip(const Value &letter)
{
    const QString tip = normalizeEntityKind(letter);
    if (tip == m_tip)
        return;
    clearData();
    m_tip = tip;
    const EntityKindTexts texts = entityKindTexts(tip);
    TType &s = structure();
    s.clear();
    s.set(u"QuerySearch", texts.querySearch.isNull() ? Value() : Value(texts.querySearch));
    s.set(u"QueryReturn", texts.queryReturn.isNull() ? Value() : Value(texts.queryReturn));
    s.set(u"Klijent", member(globalVariable(u"SysKli"), u"Sifra"));
}

QString TEntSelect::takeKind(const QString &value)
{
    const EntityValue v = splitEntityValue(value);
    if (!v.kind.isEmpty())
        setTip(Value(v.kind));
    return v.key;
}

namespace {

const DynTable<TEntSelect> &bindings()
{
    static const DynTable<TEntSelect> table(
        {{"Tip", [](const TEntSelect &e) { return Value(e.tip()); }, [](TEntSelect &e, const Value &v) { e.setTip(v); }}},
        {
            {"GetTip", [](TEntSelect &e, std::span<const Value>) { return Value(e.tip()); }},
            {"SetTip", [](TEntSelect &e, std::span<const Value> a) { e.setTip(arg(a, 0)); return Value(); }},
        });
    return table;
}

} // namespace

bool TEntSelect::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || TSelSelect::getMember(name, out);
}

bool TEntSelect::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || TSelSelect::setMember(name, value);
}

bool TEntSelect::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || TSelSelect::callMethod(name, args, result);
}

} // namespace zpv::modina2
