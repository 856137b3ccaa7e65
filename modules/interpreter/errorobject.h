#pragma once

#include "modules/interpreter/interpreter_export.h"
#include "platform/dyn.h"
#include "platform/errorhandler.h"

namespace zpv::interpreter {

// The platform's error object as scripts read it: Severity, SubSystem, GenCode, SubCode,
// OsCode, Description, Operation, FileName, Args, CanRetry, CanDefault.
class INTERPRETER_EXPORT ErrorObject final : public Dyn
{
public:
    explicit ErrorObject(ErrorInfo info) : m_info(std::move(info)) {}
    static Value make(const ErrorInfo &info);

    QString className() const override { return QStringLiteral("ERROR"); }
    bool getMember(QStringView name, Value &out) const override;

private:
    ErrorInfo m_info;
};

// One line describing an error object: "Error BASE/1  description: operation".
INTERPRETER_EXPORT QString errorMessage(const Value &error);

} // namespace zpv::interpreter
