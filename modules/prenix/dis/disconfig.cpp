#include "modules/prenix/dis/disconfig.h"
#include "gui/message.h"
#include "modules/prenix/httppost.h"

#include "db/shownquery.h"
#include "db/transaction.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui2/tdialogedit.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/script/script.h"
#include "platform/settingsstore.h"

#include <QLineEdit>

namespace zpv::prenix {

namespace {

const QString kSettings = QStringLiteral(
    "select p.vrednost[1] as url, p.vrednost[2] as sifra, k.vrednost[1] as kod, k.vrednost[2] as maska\r\n"
    "from (select * from postavke where sifra='websvc') s\r\n"
    "left outer join postavke p on p.sifra='websvc.dis' and p.pripada=s.sifra\r\n"
    "left outer join postavke k on k.sifra='websvc.dis.'||$1 and k.pripada=p.sifra;");

const QString kCfg = QStringLiteral(
    "select p.vrednost[1]::bpchar as url, p.vrednost[2]::bpchar as met, p.vrednost[3]::bpchar as sifra, "
    "k.vrednost[1]::bpchar as kod, k.vrednost[2]::bpchar as maska, p.vrednost[4]::bpchar as ns\r\n"
    "from (select * from postavke where sifra='soapsvc') s\r\n"
    "left outer join postavke p on p.sifra='soapsvc.dis' and p.pripada=s.sifra\r\n"
    "left outer join postavke k on k.sifra='soapsvc.dis.'||$1 and k.pripada=p.sifra;");

// One settings row written whole, present or not.
const QString kWrite = QStringLiteral(
    "insert into postavke (sifra, pripada, naziv, vrednost, status, sadrzaj)\r\n"
    "values ($1, nullif($2, ''), $3, case when $4 = '' then null else $4::text[] end, true, 'true')\r\n"
    "on conflict (sifra) do update set pripada=excluded.pripada, naziv=excluded.naziv,\r\n"
    "vrednost=excluded.vrednost, status=excluded.status, sadrzaj=excluded.sadrzaj;");

const QString kNamespace = QStringLiteral("select vrednost[4] from postavke where sifra='soapsvc.dis';");

QString chosenCode(const Value &record)
{
    const TType *row = TType::from(record);
    return row ? row->get(u"Sifra").text().trimmed() : QString();
}

struct Stored
{
    QString url, partner, code, maska;
};

// The six rows of both families in one transaction; a refusal is shown and nothing is kept.
bool writeSettings(const QString &firm, const Stored &s)
{
    const auto [soapUrl, operation] = soapAddress(s.url);
    QString ns;
    if (const Result<ResultPtr> r = shownQuery(nullptr, kNamespace); r && r.value()->exist())
        ns = r.value()->cell(0, 0).text().trimmed();
    if (ns.isEmpty())
        ns = QStringLiteral("http://tempuri.org/");
    const QList<QStringList> rows = {
        {QStringLiteral("websvc"), QString(), QStringLiteral("Web servisi"), QString()},
        {QStringLiteral("websvc.dis"), QStringLiteral("websvc"), QStringLiteral("Web servisi DIS-a"),
         textArray({s.url, s.partner})},
        {u"websvc.dis."_qs + firm, QStringLiteral("websvc.dis"), u"Web servisi DIS-a za Klijenta "_qs + firm,
         textArray({s.code, s.maska})},
        {QStringLiteral("soapsvc"), QString(), QStringLiteral("SOAP servisi"), QString()},
        {QStringLiteral("soapsvc.dis"), QStringLiteral("soapsvc"), QStringLiteral("SOAP servis DIS-a"),
         textArray({soapUrl, operation, s.partner, ns})},
        {u"soapsvc.dis."_qs + firm, QStringLiteral("soapsvc.dis"), u"SOAP servis DIS-a za Klijenta "_qs + firm,
         textArray({s.code, s.maska})},
    };
    const Result<void> written = writeServiceRows(rows);
    if (written)
        return true;
    const Error &failed = written.error();
    showFailure(failed, QStringLiteral("Parametri nisu snimljeni."));
    return false;
}

} // namespace

QString textArray(const QStringList &items)
{
    QStringList quoted;
    for (QString s : items)
        quoted << u'"' + s.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")) + u'"';
    return u'{' + quoted.join(u',') + u'}';
}

Result<void> writeServiceRows(const QList<QStringList> &rows)
{
    return writeTogether([&](Transaction &tx) -> Result<void> {
        for (const QStringList &row : rows) {
            if (const Result<ResultPtr> r = tx.exec(kWrite, row); !r)
                return r.error();
        }
        return {};
    });
}

void paleGreen(QWidget *dialog)
{
    dialog->setAutoFillBackground(true);
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, QColor(190, 255, 190));
    dialog->setPalette(palette);
}

QString defaultDisUrl()
{
    const QString stored = settingsStore().read(applicationKey(), QStringLiteral("dis.url")).trimmed();
    return stored.isEmpty() ? QStringLiteral("https://dis.rs/racun.asmx/Racun?Dat=@DAT&Kod=@KOD") : stored;
}

std::pair<QString, QString> soapAddress(const QString &addressTemplate)
{
    QString base = addressTemplate.trimmed().section(u'?', 0, 0);
    while (base.endsWith(u'/'))
        base.chop(1);
    const qsizetype slash = base.lastIndexOf(u'/');
    if (slash < 0 || base.mid(slash - 1, 2) == u"//")
        return {base + QStringLiteral("?WSDL"), QString()};
    return {base.left(slash) + QStringLiteral("?WSDL"), base.mid(slash + 1)};
}

Value pickerSource(const QString &cls, const QString &name, const Value &arg)
{
    const Result<ResultPtr> r = shownQuery(nullptr, QStringLiteral("select lookup from qklase where class=$1 and name=$2;"),
                                           {cls, name});
    if (!r || !r.value()->exist())
        return {};
    const QString script = r.value()->cell(0, 0).text();
    if (script.trimmed().isEmpty())
        return {};
    const QString params = arg.isNil() ? QStringLiteral("{|| ") : QStringLiteral("{|bMb| ");
    const Result<BlockPtr> block = script::compileBlock(params + script::blockBody(script) + u'}');
    if (!block)
        return {};
    const Value args[] = {arg};
    const Result<Value> v = script::run(*block, arg.isNil() ? std::span<const Value>() : std::span<const Value>(args));
    return v ? *v : Value();
}

bool inpDisCheck(QWidget *owner, bool force)
{
    const QString firm = sifarnik::currentFirm();
    const Result<ResultPtr> r = shownQuery(nullptr, kSettings, {firm});
    if (!r)
        return false;
    Stored s;
    bool complete = false;
    if (r.value()->exist()) {
        const auto text = [&r](const char *column) { return r.value()->fieldGet(Value(QString::fromLatin1(column)), 0).text(); };
        s = {text("url"), text("sifra"), text("kod"), text("maska")};
        complete = !s.url.trimmed().isEmpty() && !s.partner.trimmed().isEmpty() && !s.code.trimmed().isEmpty()
                   && !s.maska.trimmed().isEmpty();
    }
    if (s.url.trimmed().isEmpty())
        s.url = defaultDisUrl();
    if (complete && !force)
        return true;

    modina2::TDialogEdit dlg(owner ? owner : sifarnik::desktop());
    dlg.setTitle(QStringLiteral("Postavka parametara"));
    paleGreen(&dlg);
    const auto field = [&dlg](const QString &name, const Value &start, const Value &source, const QString &caption) {
        const Value args[] = {name, start, source, caption, Value(), Value(), Value(), Value(), Value(), Value()};
        dlg.addCtrl(args);
    };
    field(QStringLiteral("strUrl"), sifarnik::fitted(s.url, 100), {}, QStringLiteral("URL Adresa"));
    field(QStringLiteral("selSifra"), s.partner, pickerSource(u"sel"_qs, u"Partner"_qs), QStringLiteral("Partner"));
    field(QStringLiteral("strKod"), sifarnik::fitted(s.code, 9), {}, QStringLiteral("Pristupni kod"));
    field(QStringLiteral("qryMaska"), s.maska, pickerSource(u"qry"_qs, u"ArtMaska"_qs), QStringLiteral("Sifarnik"));
    dlg.create();
    if (auto *code = qobject_cast<QLineEdit *>(dlg.control(dlg.idByItem(Value(u"strKod"_qs)))))
        code->setEchoMode(QLineEdit::Password);
    centerOn(&dlg, dlg.parentWidget());
    if (!dlg.showModal())
        return false;
    const Value record = dlg.getData();
    const TType &data = *TType::from(record);
    Stored typed;
    typed.url = data.get(u"strUrl").text().trimmed();
    typed.partner = chosenCode(data.get(u"selSifra"));
    typed.code = sifarnik::fitted(data.get(u"strKod").text().trimmed(), 9);
    typed.maska = chosenCode(data.get(u"qryMaska"));
    if (!secureAddress(typed.url)) {
        gui::warning(insecureAddressText(typed.url) + QStringLiteral(" Parametri nisu snimljeni."));
        return false;
    }
    return writeSettings(firm, typed);
}

void loadDisCfg(const Value &cfg, const QString &firm)
{
    TType *t = TType::from(cfg);
    if (!t)
        return;
    const Result<ResultPtr> r = shownQuery(nullptr, kCfg, {firm});
    if (!r || !r.value()->exist()) {
        t->set(u"Ok", Value(false));
        return;
    }
    for (const char *column : {"Url", "Met", "Sifra", "Kod", "Maska", "Ns"})
        t->set(QString::fromLatin1(column), r.value()->fieldGet(Value(QString::fromLatin1(column).toLower()), 0));
    t->set(u"Ok", Value(true));
}

} // namespace zpv::prenix
