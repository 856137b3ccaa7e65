#include "gui2/tentselect.h"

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

bool TEntSelect::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Tip")) {
        out = m_tip;
        return true;
    }
    return TSelSelect::getMember(name, out);
}

bool TEntSelect::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Tip")) {
        setTip(value);
        return true;
    }
    return TSelSelect::setMember(name, value);
}

bool TEntSelect::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"GetTip")) {
        result = m_tip;
        return true;
    }
    if (sameName(name, u"SetTip")) {
        setTip(args.empty() ? Value() : args[0]);
        result = Value();
        return true;
    }
    return TSelSelect::callMethod(name, args, result);
}

} // namespace zpv::modina2
