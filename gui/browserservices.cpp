#include "gui/browserservices.h"

#include "platform/eventlog.h"
#include "platform/functionregistry.h"
#include "platform/modalservice.h"

namespace zpv::gui {

namespace {

Value callRegistered(const char *name, std::vector<Value> args)
{
    const NativeFunction fn = FunctionRegistry::find(QString::fromLatin1(name));
    if (!fn) {
        qWarning("%s is not registered", name);
        return Value();
    }
    return callNative(fn, args);
}

} // namespace

QString exportLine(const QList<Value> &values)
{
    return callRegistered("EXPORTDATA", {Value::array(ValueList(values.begin(), values.end())),
                                    Value("C")})
        .text();
}

void clipboardPut(const QString &text)
{
    callRegistered("CLIPBOARDPUT", {Value(text)});
}

Value pgUse(const Value &query)
{
    return callRegistered("PGUSE", {Value(), query});
}

void pgClose(const Value &result)
{
    if (result.isObject())
        callRegistered("PGCLOSE", {result});
}

void showInformation(QWidget *, const QString &title, const QString &text)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::MessageBox;
    request.title = title;
    request.text = text;
    request.buttons = {QStringLiteral("OK")};
    request.defaultResult = 1;
    modalService().run(request, {});
}

} // namespace zpv::gui
