#include "modules/interpreter/errorobject.h"

#include <memory>

namespace zpv::interpreter {

Value ErrorObject::make(const ErrorInfo &info)
{
    return Value(ObjectPtr(std::make_shared<ErrorObject>(info)));
}

bool ErrorObject::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Severity"))
        out = Value(m_info.severity);
    else if (sameName(name, u"SubSystem"))
        out = Value(m_info.subSystem);
    else if (sameName(name, u"GenCode"))
        out = Value(m_info.genCode);
    else if (sameName(name, u"SubCode"))
        out = Value(m_info.subCode);
    else if (sameName(name, u"OsCode"))
        out = Value(m_info.osCode);
    else if (sameName(name, u"Description"))
        out = Value(m_info.description);
    else if (sameName(name, u"Operation"))
        out = Value(m_info.operation);
    else if (sameName(name, u"FileName"))
        out = Value(m_info.fileName);
    else if (sameName(name, u"Args"))
        out = Value::array(m_info.args);
    else if (sameName(name, u"CanRetry"))
        out = Value(m_info.canRetry);
    else if (sameName(name, u"CanDefault"))
        out = Value(m_info.canDefault);
    else
        return false;
    return true;
}

QString errorMessage(const Value &error)
{
    const Value severity = member(error, u"Severity");
    const Value subSystem = member(error, u"SubSystem");
    const Value subCode = member(error, u"SubCode");
    const Value description = member(error, u"Description");
    const Value fileName = member(error, u"FileName");
    const Value operation = member(error, u"Operation");

    QString out = severity.number() > 1 ? QStringLiteral("Error ") : QStringLiteral("Warning ");
    out += subSystem.isCharacter() ? subSystem.text() : QStringLiteral("???");
    out += subCode.isNumber() ? u'/' + formatNumber(subCode.number()) : QStringLiteral("/???");
    if (description.isCharacter())
        out += QStringLiteral("  ") + description.text();
    if (!fileName.isEmpty())
        out += QStringLiteral(": ") + fileName.toDisplayString();
    else if (!operation.isEmpty())
        out += QStringLiteral(": ") + operation.toDisplayString();
    return out;
}

} // namespace zpv::interpreter
