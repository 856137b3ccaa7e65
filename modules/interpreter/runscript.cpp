#include "modules/interpreter/runscript.h"

#include "gui/arkon/ttype.h"
#include "modules/interpreter/scriptloader.h"
#include "modules/interpreter/scriptprepare.h"
#include "modules/interpreter/scriptrunner.h"
#include "platform/dyn.h"
#include "platform/script/variables.h"

namespace zpv::interpreter {

namespace {

Value pairsOf(const Value &record)
{
    if (const TType *t = TType::from(record))
        return t->getData();
    return record.isObject() ? callMethod(record, u"GetData") : Value();
}

void setPairs(const Value &record, const Value &pairs)
{
    if (TType *t = TType::from(record)) {
        t->setData(pairs);
        return;
    }
    if (record.isObject()) {
        const Value args[] = {pairs};
        callMethod(record, u"SetData", args);
    }
}

} // namespace

Value runScript(const Value &script, const Value &in, const Value &out, const Value &prepare,
                const Value &load)
{
    script::PrivateScope scope;
    const Value inpParam = TType::newObject();
    const Value outParam = TType::newObject();
    scope.declare(QStringLiteral("InpParam"), inpParam);
    scope.declare(QStringLiteral("OutParam"), outParam);
    const bool doPrepare = prepare.isNil() || prepare.logical();
    const bool doLoad = load.isNil() || load.logical();

    TType::from(inpParam)->setData(pairsOf(in));
    TType::from(outParam)->setData(pairsOf(out));

    Value commands;
    if (doLoad) {
        const QString text = doPrepare ? progPrepare(script.text()) : script.text();
        commands = progLoad(text);
    } else if (script.isArray()) {
        commands = script;
    } else {
        commands = Value::array();
    }
    Value result = progRun(commands);

    // The script may have replaced OutParam; what the name holds now goes back.
    const std::optional<Value> finalOut = script::variable(u"OutParam");
    setPairs(out, pairsOf(finalOut ? *finalOut : outParam));
    return result;
}

} // namespace zpv::interpreter
