#include "modules/prenix/metadata/metadataconfig.h"
#include "gui/message.h"
#include "modules/prenix/httppost.h"

#include "db/shownquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui2/tdialogedit.h"
#include "modules/prenix/dis/disconfig.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/settingsstore.h"

#include <QLineEdit>

namespace zpv::prenix {

namespace {

// The firm's row as a bound literal joined to its prefix, never pasted into the text.
const QString kSettings = QStringLiteral(
    "select p.vrednost[1]::bpchar as url_token, p.vrednost[2]::bpchar as url_data, k.vrednost[1]::bpchar as "
    "client_id, k.vrednost[2]::bpchar as client_code\r\n"
    "from (select * from postavke where sifra='websvc') s\r\n"
    "left outer join postavke p on p.sifra='websvc.metadata' and p.pripada=s.sifra\r\n"
    "left outer join postavke k on k.sifra='websvc.metadata.'||$1 and k.pripada=p.sifra;");

// The service's host for the default addresses (setting "metadata.host").
QString defaultHost()
{
    const QString stored = settingsStore().read(applicationKey(), QStringLiteral("metadata.host")).trimmed();
    return stored.isEmpty() ? QStringLiteral("https://fpxx.metadata.rs") : stored;
}

} // namespace

bool expMetaDataCheck(QWidget *owner, bool force)
{
    const QString firm = sifarnik::currentFirm();
    QString token, data, id, secret;
    bool complete = false;
    if (const Result<ResultPtr> r = shownQuery(nullptr, kSettings, {firm}); r && r.value()->exist()) {
        const auto text = [&r](const char *c) { return r.value()->fieldGet(Value(QString::fromLatin1(c)), 0).text().trimmed(); };
        token = text("url_token");
        data = text("url_data");
        id = text("client_id");
        secret = text("client_code");
        complete = !token.isEmpty() && !data.isEmpty() && !id.isEmpty() && !secret.isEmpty();
    }
    if (complete && !force)
        return true;
    if (token.isEmpty())
        token = defaultHost() + QStringLiteral("/oauth2/token");
    if (data.isEmpty())
        data = defaultHost() + QStringLiteral("/api/v1/fpxx");

    modina2::TDialogEdit dlg(owner ? owner : sifarnik::desktop());
    dlg.setTitle(QStringLiteral("Postavka parametara"));
    paleGreen(&dlg);
    const auto field = [&dlg](const QString &name, const QString &start, int width, const QString &caption) {
        const Value args[] = {name, sifarnik::fitted(start, width), Value(), caption, Value(),
                              Value(), Value(), Value(), Value(), Value()};
        dlg.addCtrl(args);
    };
    field(QStringLiteral("strUrlToken"), token, 100, QStringLiteral("URL Token"));
    field(QStringLiteral("strUrlData"), data, 100, QStringLiteral("URL Data"));
    field(QStringLiteral("strCliId"), id, 40, QStringLiteral("ID"));
    field(QStringLiteral("strCliCode"), secret, 10, QStringLiteral("PASS"));
    dlg.create();
    if (auto *pass = qobject_cast<QLineEdit *>(dlg.control(4)))
        pass->setEchoMode(QLineEdit::Password);
    centerOn(&dlg, dlg.parentWidget());
    if (!dlg.showModal())
        return false;
    const Value record = dlg.getData();
    const TType &typed = *TType::from(record);
    const auto value = [&typed](const char *name) { return typed.get(QString::fromLatin1(name)).text().trimmed(); };
    for (const char *address : {"strUrlToken", "strUrlData"}) {
        if (!secureAddress(value(address))) {
            gui::warning(insecureAddressText(value(address)) +
                         QStringLiteral(" Parametri nisu snimljeni."));
            return false;
        }
    }
    const Result<void> written = writeServiceRows({
        {QStringLiteral("websvc"), QString(), QStringLiteral("WEB servisi"), QString()},
        {QStringLiteral("websvc.metadata"), QStringLiteral("websvc"), QStringLiteral("WEB servisi MetaData-e"),
         textArray({value("strUrlToken"), value("strUrlData")})},
        {u"websvc.metadata."_qs + firm, QStringLiteral("websvc.metadata"),
         u"WEB servisi MetaData-e za Klijenta "_qs + firm, textArray({value("strCliId"), value("strCliCode")})},
    });
    if (!written) {
        showFailure(written.error(), QStringLiteral("Parametri nisu snimljeni."));
        return false;
    }
    return true;
}

void loadMetaDataCfg(const Value &cfg, const QString &firm)
{
    TType *t = TType::from(cfg);
    const Result<ResultPtr> r = shownQuery(nullptr, kSettings, {firm});
    if (!r || !r.value()->exist()) {
        t->set(u"Ok", Value(false));
        return;
    }
    for (const char *column : {"Url_Token", "Url_Data", "Client_Id", "Client_Code"})
        t->set(QString::fromLatin1(column), r.value()->fieldGet(Value(QString::fromLatin1(column).toLower()), 0));
    t->set(u"Ok", Value(true));
}

QString metaDataSecret(const QString &firm)
{
    const Result<ResultPtr> r = shownQuery(nullptr, QStringLiteral("select funkcije.metadata_tajna($1);"), {firm});
    return r && r.value()->exist() ? r.value()->cell(0, 0).text() : QString();
}

} // namespace zpv::prenix
