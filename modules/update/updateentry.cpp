// The entry points of UPDATE.
#include "modules/update/connweb.h"
#include "modules/update/httpclient.h"
#include "modules/update/tregexp.h"
#include "modules/update/tupdate.h"

#include "gui/controlsupport.h"
#include "gui/membername.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::update;

namespace {

// The base class of the pattern object: the library is bound with the program, so there is
// nothing left for its init to do.
class TRegExpBase final : public Dyn, public std::enable_shared_from_this<TRegExpBase>
{
public:
    QString className() const override { return QStringLiteral("TRegExpBase"); }
    bool callMethod(QStringView name, std::span<const Value>, Value &result) override
    {
        if (name.compare(u"init", Qt::CaseInsensitive) != 0)
            return false;
        result = Value(ObjectPtr(shared_from_this()));
        return true;
    }
};

QStringList texts(const Value &array)
{
    QStringList out;
    if (array.isArray())
        for (const Value &v : *array.arrayPtr())
            out << v.text();
    return out;
}

Value textArray(const QStringList &list)
{
    ValueList items;
    for (const QString &s : list)
        items.push_back(Value(s));
    return Value::array(std::move(items));
}

// An array argument passed by reference gets the new array; one passed by value is filled in
// place (arrays are shared).
void giveBack(const Args &args, int i, const QStringList &lines)
{
    if (args.isByRef(i))
        args.assign(i, textArray(lines));
    else if (args[i].isArray())
        *args[i].arrayPtr() = *textArray(lines).arrayPtr();
}

} // namespace

// UPDATE(mode): the check for a newer version ("INFO" when no mode is given).
ZPV_FUNCTION(UPDATE) { checkForUpdate(args[0]); }

// URLLOAD(address): the body of one GET, whatever the status.
ZPV_FUNCTION(URLLOAD) { result = Value(urlLoad(args[0].text())); }

ZPV_FUNCTION(TUPDATE) { result = gui::windowClass<TUpdate>("TUpdate"); }

// CONNWEBSAVE(address, key, text) and CONNWEBLOAD(address, key, workstation).
ZPV_FUNCTION(CONNWEBSAVE)
{
    result = Value(connWebSave(args[0].text(), args[1].isBytes() ? args[1].byteData() : args[1].text().toLatin1(),
                               args[2].text()));
}

ZPV_FUNCTION(CONNWEBLOAD)
{
    result = textArray(connWebLoad(args[0].text(),
                                   args[1].isBytes() ? args[1].byteData() : args[1].text().toLatin1(),
                                   args[2].text()));
}

ZPV_FUNCTION(TREGEXP)
{
    result = gui::classValue(QStringLiteral("TRegExp"), [](QWidget *, std::span<const Value> a) {
        return Value(ObjectPtr(newRegExp(arg(a, 0).text(), arg(a, 1).toInt())));
    });
}

ZPV_FUNCTION(TREGEXPBASE)
{
    result = gui::classValue(QStringLiteral("TRegExpBase"), [](QWidget *, std::span<const Value>) {
        return Value(ObjectPtr(std::make_shared<TRegExpBase>()));
    });
}

// LOADFROMURL(cUrl, nPort, -, cProxy, aProxyBypass, cMethod, cData, cHeaders, bOnRequest,
// lHeadOnly, @aResponseHeaders, aCredentials, @aRequestHeaders, bProgress, lIgnoreCertErrors).
// Certificates are always verified: the last argument is accepted and has no effect.
ZPV_FUNCTION(LOADFROMURL)
{
    FetchOptions o;
    o.port = args[1];
    o.proxy = args[3].text();
    if (args[4].isArray() && args[4].size() > 0)
        o.proxyBypass = texts(args[4]);
    o.method = args[5].text();
    o.body = args[6].isBytes() ? args[6].byteData() : args[6].text().toUtf8();
    o.headers = args[7].text().toUtf8();
    o.onRequest = args[8];
    o.headOnly = args[9].logical();
    if (args[11].isArray() && args[11].size() == 2) {
        o.haveCredentials = true;
        o.user = args[11].at(0).text();
        o.password = args[11].at(1).text();
    }
    o.progress = args[13];
    const FetchOutcome got = loadFromUrl(args[0].text(), o);
    if (got.headersFilled) {
        giveBack(args, 10, got.responseHeaders);
        giveBack(args, 12, got.requestHeaders);
    }
    result = got.result;
}
