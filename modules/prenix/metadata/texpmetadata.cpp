#include "modules/prenix/metadata/texpmetadata.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/tprogbar.h"
#include "modules/prenix/httppost.h"
#include "modules/prenix/metadata/metadataconfig.h"
#include "modules/prenix/metadata/metadataformat.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyntable.h"
#include "platform/folders.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/settingsstore.h"
#include "gui/button.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QSaveFile>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

const QStringList kDevices = {
    QStringLiteral("select (k.mesto<>'') as sel, k.sifra as id, k.naziv as id_naziv, k.mesto::char(20) as ibfm, "
                   "m.maska, m.sifra as mag, m.naziv as mag_naziv"),
    QStringLiteral("from (select *"),
    QStringLiteral("from magacini"),
    QStringLiteral("where klijent=$KLIJENT"),
    QStringLiteral("and vrsta='9') k"),
    QStringLiteral("left outer join magacini m on m.klijent=k.klijent and m.sifra=k.pripada"),
    QStringLiteral("order by m.sifra, k.sifra;"),
};

// $1 firm, $2 day, $3 register, $4 item mask.
const QString kTurnover = QStringLiteral(
    "select a.sifra::integer as art_id,\n"
    "case length(a.barkod) when 8 then a.barkod when 13 then a.barkod else '' end as eancode,\n"
    "d.kol as sum_qty,\n"
    "d.iznos as sum_value,\n"
    "a.naziv as art_desc\n"
    "from (select s.sifra, sum(s.kol) as kol, sum(s.kol*s.cena) as iznos\n"
    "from (select kid, dokid\n"
    "from kasa_dok\n"
    "where kid=$1 and datum::date=$2::date and objekat=$3 and vd='255' and tip<>'P') d\n"
    "left outer join kasa_stav s on s.kid=d.kid and s.dokid=d.dokid\n"
    "group by s.sifra) d\n"
    "left outer join artikli a on a.maska=$4 and a.sifra=d.sifra\n"
    "order by a.sifra");

const QString kDate = QStringLiteral("dd.MM.yyyy");

int requestSeconds()
{
    bool ok = false;
    const int s = settingsStore().read(applicationKey(), QStringLiteral("metadata.timeout")).toInt(&ok);
    return ok && s > 0 ? s : 60;
}

QString field(const Value &record, QStringView name)
{
    return TType::from(record)->get(name).text().trimmed();
}

template <void (TExpMetaData::*run)()> Value method(TExpMetaData &w, std::span<const Value>)
{
    (w.*run)();
    return Value();
}

const DynTable<TExpMetaData> &bindings()
{
    static const DynTable<TExpMetaData> table(
        {{"Cfg", [](const TExpMetaData &w) { return w.cfg(); }, nullptr},
         {"Token", [](const TExpMetaData &w) { return w.token(); }, nullptr},
         {"Ds", [](const TExpMetaData &w) { return Value(ObjectPtr(w.devices()->shared_from_this())); }, nullptr}},
        {{"Create",
          [](TExpMetaData &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad", method<&TExpMetaData::onFormLoad>},
         {"Salji", method<&TExpMetaData::salji>},
         {"jSonToken", method<&TExpMetaData::jSonToken>},
         {"jSonSend", [](TExpMetaData &w, std::span<const Value> a) {
              const auto [ok, reply] = w.jSonSend(a.empty() ? QByteArray() : a[0].text().toUtf8());
              return Value::list(Value(ok), Value(QString::fromUtf8(reply)));
          }}});
    return table;
}

} // namespace

TExpMetaData::TExpMetaData(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_cfg(TType::newObject()), m_token(TType::newObject())
{
    setClassName(u"TExpMetaData"_qs);
    setTitle(u"MetaData - Slanje prometa"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    m_qry = newQuery(kDevices, {{u"Klijent"_qs, Value(currentFirm())}});
    m_ds = newCursor(m_qry);
}

TExpMetaData::~TExpMetaData() = default;

void TExpMetaData::create()
{
    if (m_created)
        return;
    m_created = true;
    LabelLook caption;
    caption.font = "8.MS Sans Serif";
    caption.align = Qt::AlignRight | Qt::AlignVCenter;
    gui::named(newLabel(this, u"Datum od"_qs, {8, 344}, {80, 20}, caption), "LblDatumOd");
    m_edtOd = gui::named(new gui::TDate(this, {92, 344}, {100, 20}), "EdtDatumOd");
    gui::named(newLabel(this, u"Datum do"_qs, {8, 320}, {80, 20}, caption), "LblDatumDo");
    m_edtDo = gui::named(new gui::TDate(this, {92, 320}, {100, 20}), "EdtDatumDo");
    m_btnSalji = gui::newButton(this, u"Šalji"_qs, {204, 316}, {100, 48}, u"10.MS Sans Serif Bold",
                                "BtnSalji", [this] { salji(); });
    m_brw = gui::named(newGrid(this, m_ds, {u"GRAY"_qs, {u"sel"_qs, u"mag"_qs, u"id"_qs, u"ibfm"_qs}, {Value(), 3, 3, 20}},
                               {4, 124}, {300, 188}),
                       "Brw");
    m_brw->create();
    LabelLook info;
    info.font = "10.MS Sans Serif Bold";
    m_inf1 = gui::named(newLabel(this, QString(), {4, 100}, {300, 20}, info), "Inf1");
    m_bar1 = gui::named(new gui::TProgBar(this), "Bar1");
    gui::placeChild(m_bar1, {4, 56}, {300, 40});
    info.font = "8.MS Sans Serif";
    m_inf2 = gui::named(newLabel(this, QString(), {4, 32}, {300, 20}, info), "Inf2");
    m_bar2 = gui::named(new gui::TProgBar(this), "Bar2");
    gui::placeChild(m_bar2, {4, 4}, {300, 24});
    onFormLoad();
}

void TExpMetaData::onFormLoad()
{
    const QDate today = QDate::currentDate();
    m_edtOd->setData(Value(today.addDays(-7)));
    m_edtDo->setData(Value(today.addDays(-1)));
    loadMetaDataCfg(m_cfg, currentFirm());
    if (!TType::from(m_cfg)->get(u"Ok").logical())
        return;
    jSonToken();
    if (!m_tokenError.isEmpty()) {
        // Without a token nothing can be sent: said once, the button off.
        m_btnSalji->setEnabled(false);
        gui::warning(u"Token nije dobijen. "_qs + m_tokenError, u"Upozorenje"_qs);
        return;
    }
    const QDate expires = tokenExpiry(field(m_token, u"Expires"));
    if (expires.isValid() && expires < today) {
        m_btnSalji->setEnabled(false);
        gui::warning(u"Vas Token je istekao "_qs + expires.toString(kDate) + u" !"_qs,
                     u"Upozorenje"_qs);
    }
}

void TExpMetaData::jSonToken()
{
    const QString firm = currentFirm();
    const HttpPost post{field(m_cfg, u"Url_Token"),
                        tokenRequestBody(field(m_cfg, u"Client_Id"), metaDataSecret(firm).trimmed()),
                        "Content-Type: application/x-www-form-urlencoded", requestSeconds()};
    const Result<HttpReply> reply = postOnWorker(post, this, QStringLiteral("Preuzimanje tokena ..."));
    if (!reply) {
        m_tokenError = reply.error().message;
        return;
    }
    const Result<QMap<QString, QString>> members = readTokenReply(reply->body);
    if (!members) {
        m_tokenError = members.error().message;
        return;
    }
    m_tokenError.clear();
    TType *t = TType::from(m_token);
    for (auto it = members->begin(); it != members->end(); ++it)
        t->set(it.key(), Value(it.value()));
}

std::pair<bool, QByteArray> TExpMetaData::jSonSend(const QByteArray &document)
{
    const Result<HttpReply> reply = postOnWorker({field(m_cfg, u"Url_Data"), document,
                                                  "Content-Type: application/json", requestSeconds()},
                                                 this, QStringLiteral("Slanje prometa ..."));
    if (!reply)
        return {false, reply.error().message.toUtf8()};
    return {turnoverAccepted(reply->body), reply->body};
}

QString TExpMetaData::recordDir()
{
    return userDataDir() + QStringLiteral("/metadata");
}

void TExpMetaData::salji()
{
    const QDate first = m_edtOd->getData().date(), last = m_edtDo->getData().date();
    const qint64 days = first.daysTo(last);
    struct Device
    {
        QString id, name, serial, maska, shop, shopName;
    };
    QList<Device> devices;
    m_ds->goTop();
    while (!m_ds->eof() && m_ds->rowCount() > 0) {
        if (m_ds->get(Value(u"sel"_qs)).logical()) {
            const auto text = [this](const char *c) { return m_ds->get(Value(QString::fromLatin1(c))).text(); };
            devices.append({text("id"), text("id_naziv"), text("ibfm"), text("maska"), text("mag"), text("mag_naziv")});
        }
        m_ds->skip();
    }
    m_ds->goTop();
    m_bar1->setRange(0, int(std::max<qint64>(days + 1, 0)));
    m_bar1->setData(Value(0));
    m_bar2->setRange(0, int(devices.size()));
    m_bar2->setData(Value(0));
    const QString firm = currentFirm();
    const QString pib = sysMember(u"SysKli", u"Pib").text();
    const QString token = field(m_token, u"Access_Token");
    workDir(QStringLiteral("metadata")); // the records name shops and turnover: private to the user
    int refused = 0;
    QStringList unwritten;
    for (qint64 i = 0; i <= days; ++i) {
        const QDate day = first.addDays(i);
        m_bar1->setData(Value(int(i + 1)));
        m_inf1->setText(day.toString(kDate));
        for (int j = 0; j < devices.size(); ++j) {
            const Device &d = devices[j];
            m_bar2->setData(Value(j + 1));
            m_inf2->setText(d.shop + u' ' + d.shopName.trimmed() + u" / "_qs + d.id + u' ' + d.name.trimmed() + u' '
                            + d.serial.trimmed());
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const Result<ResultPtr> r =
                shownQuery(nullptr, kTurnover, {firm, boundText(Value(day)), d.id, d.maska});
            if (!r || r.value()->rows() == 0)
                continue;
            QList<TurnoverItem> items;
            const TResult &rows = *r.value();
            for (int row = 0; row < rows.rows(); ++row) {
                const auto cell = [&rows, row](const char *c) { return rows.fieldGet(Value(QString::fromLatin1(c)), row + 1); };
                items.append({qint64(cell("art_id").number()), cell("eancode").text(), cell("sum_qty").number(),
                              cell("sum_value").number(), cell("art_desc").text()});
            }
            const auto [accepted, reply] = jSonSend(turnoverDocument(token, pib, d.serial, day, items));
            refused += !accepted;
            // The record keeps the document without the token's value.
            const QByteArray record = turnoverDocument(QString(), pib, d.serial, day, items);
            QSaveFile file(QDir(recordDir()).filePath(recordFileName(day, d.shop, d.id, accepted)));
            const bool written = file.open(QIODevice::WriteOnly)
                                 && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                                 && file.write(accepted ? record : reply + "\r\n" + record) >= 0 && file.commit();
            if (!written)
                unwritten << file.fileName();
        }
    }
    m_bar1->setData(Value(0));
    m_bar2->setData(Value(0));
    m_inf1->setText(u"Zavrseno: "_qs + first.toString(kDate) + u" do "_qs + last.toString(kDate));
    m_inf2->setText(QString());
    m_brw->refreshAll();
    if (refused > 0 || !unwritten.isEmpty()) {
        QString text;
        if (refused > 0)
            text = QStringLiteral("Servis nije prihvatio %1 dokumenata; odgovori su u fajlovima \".error\" u %2.")
                       .arg(refused)
                       .arg(recordDir());
        if (!unwritten.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral("\r\n")) + QStringLiteral("Zapis nije snimljen: ")
                    + unwritten.join(QStringLiteral(", "));
        gui::warning(text, u"Upozorenje"_qs);
    }
}

bool TExpMetaData::getMember(QStringView name, Value &out) const
{
    if (name.compare(u"Qry", Qt::CaseInsensitive) == 0) {
        out = m_qry;
        return true;
    }
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TExpMetaData::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::prenix
