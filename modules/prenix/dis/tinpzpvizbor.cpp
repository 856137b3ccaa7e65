#include "modules/prenix/dis/tinpzpvizbor.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QPushButton>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

const QStringList kServices = {
    QStringLiteral("select sifra, naziv, oid"),
    QStringLiteral("from postavke"),
    QStringLiteral("where pripada='websvc' #OID"),
    QStringLiteral("order by sifra;"),
};
const QStringList kConfigurations = {
    QStringLiteral("select sifra, naziv, oid"),
    QStringLiteral("from postavke"),
    QStringLiteral("where pripada=$PRIPADA #OID"),
    QStringLiteral("order by sifra;"),
};
// $1 service, $2 the firm's row of it.
const QString kFirmValues = QStringLiteral("select s.vrednost[1] as url, p.vrednost[1] as query, "
                                           "p.vrednost[2] as klijent, p.vrednost[3] as "
                                           "partner, p.vrednost[4] as maska\n"
                                           "from (select *\n"
                                           "from postavke\n"
                                           "where sifra=$1) s\n"
                                           "left outer join postavke p on p.sifra=$2");

template <void (TInpZpvIzbor::*run)()> Value method(TInpZpvIzbor &w, std::span<const Value>)
{
    (w.*run)();
    return Value();
}

const DynTable<TInpZpvIzbor> &bindings()
{
    static const DynTable<TInpZpvIzbor> table(
        {{"DsSvc", [](const TInpZpvIzbor &w) { return Value(ObjectPtr(w.services()->shared_from_this())); }, nullptr},
         {"DsCfg", [](const TInpZpvIzbor &w) { return Value(ObjectPtr(w.configurations()->shared_from_this())); },
          nullptr}},
        {{"Create",
          [](TInpZpvIzbor &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad", method<&TInpZpvIzbor::onFormLoad>},
         {"SvcAdd", [](TInpZpvIzbor &, std::span<const Value>) { return Value(); }},
         {"SvcUpd", [](TInpZpvIzbor &, std::span<const Value>) { return Value(); }},
         {"SvcDel", method<&TInpZpvIzbor::svcDel>},
         {"CfgAdd", [](TInpZpvIzbor &, std::span<const Value>) { return Value(); }},
         {"CfgUpd", [](TInpZpvIzbor &, std::span<const Value>) { return Value(); }},
         {"CfgDel", method<&TInpZpvIzbor::cfgDel>},
         {"Odaberi", method<&TInpZpvIzbor::odaberi>}});
    return table;
}

// A caption strip over a list, the parent of its three icons (add and correct do nothing).
QWidget *strip(QWidget *parent, const QString &caption, QPoint at, const char *name,
               const std::function<void()> &del, const char *icons)
{
    LabelLook look;
    look.background = 15;
    auto *bar = gui::named(newLabel(parent, caption, at, {200, 36}, look), name);
    const QString prefix = QString::fromLatin1(icons);
    gui::named(newIcon(bar, 701, {108, 8}, [] {}, {24, 24}), prefix + u"Add");
    gui::named(newIcon(bar, 702, {140, 8}, [] {}, {24, 24}), prefix + u"Upd");
    gui::named(newIcon(bar, 703, {172, 8}, del, {24, 24}), prefix + u"Del");
    return bar;
}

} // namespace

TInpZpvIzbor::TInpZpvIzbor(QWidget *owner, QPoint lowerLeft, QSize outer) : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(u"TInpZpvIzbor"_qs);
    setTitle(u"Web servisi"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(false, false);
    setSizeable(false);
    m_qrySvc = newQuery(kServices);
    m_qryCfg = newQuery(kConfigurations, {{u"Pripada"_qs, Value(u"*"_qs)}});
    m_dsSvc = newCursor(m_qrySvc, u"postavke"_qs);
    m_dsCfg = newCursor(m_qryCfg, u"postavke"_qs);
}

TInpZpvIzbor::~TInpZpvIzbor() = default;

void TInpZpvIzbor::create()
{
    if (m_created)
        return;
    m_created = true;
    strip(this, u"Servis"_qs, {4, 328}, "GrpSvc", [this] { svcDel(); }, "IcoSvc");
    m_brwSvc = gui::named(newGrid(this, m_dsSvc, {u"RED"_qs, {u"sifra"_qs, u"naziv"_qs}, {30, 40}}, {4, 4}, {200, 320}),
                          "BrwSvc");
    m_brwSvc->itemMarked = block([this](std::span<const Value>) { serviceMarked(); });
    m_brwSvc->create();
    m_brwSvc->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip(this, u"Postavka"_qs, {208, 328}, "GrpCfg", [this] { cfgDel(); }, "IcoCfg");
    m_brwCfg = gui::named(newGrid(this, m_dsCfg, {u"BLUE"_qs, {u"sifra"_qs, u"naziv"_qs}, {30, 40}}, {208, 4}, {200, 320}),
                          "BrwCfg");
    m_brwCfg->create();
    m_brwCfg->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_btnOk = gui::newButton(this, u"Odaberi"_qs, {412, 4}, {100, 360}, u"12.MS Sans Serif Bold",
                             "BtnOk", [this] { odaberi(); });
    onFormLoad();
}

void TInpZpvIzbor::onFormLoad()
{
    const Result<ResultPtr> root = shownQuery(nullptr, u"select sifra from postavke where sifra='websvc';"_qs);
    if (root && !root.value()->exist())
        (void)shownQuery(nullptr, u"insert into postavke (sifra,naziv,status) values ('websvc','Web servisi',true);"_qs);
}

void TInpZpvIzbor::serviceMarked()
{
    setQueryParam(m_qryCfg, u"Pripada",
                  Value(m_dsSvc->rowCount() > 0 ? cursorText(*m_dsSvc, u"sifra"_qs) : u"*"_qs));
    m_dsCfg->refresh();
    m_brwCfg->refreshAll();
}

void TInpZpvIzbor::svcDel()
{
    if (m_dsSvc->rowCount() == 0)
        return;
    const QString code = cursorText(*m_dsSvc, u"sifra"_qs);
    if (!gui::ask(u"Obrisati servis;"_qs + code + u';' + cursorText(*m_dsSvc, u"naziv"_qs) +
                      u" ?"_qs,
                  QStringLiteral("Paznja"), this))
        return;
    if (!shownQuery(nullptr, u"delete from postavke where pripada=$1;"_qs, {m_dsSvc->get(Value(u"sifra"_qs)).text()}))
        return;
    if (m_dsSvc->remove()) {
        m_brwSvc->refreshAll();
        serviceMarked();
    }
}

void TInpZpvIzbor::cfgDel()
{
    if (m_dsCfg->rowCount() == 0)
        return;
    if (!gui::ask(u"Obrisati postavku;"_qs + cursorText(*m_dsCfg, u"sifra"_qs) + u';' +
                      cursorText(*m_dsCfg, u"naziv"_qs) + u" ?"_qs,
                  QStringLiteral("Paznja"), this))
        return;
    if (m_dsCfg->remove())
        m_brwCfg->refreshAll();
}

QString TInpZpvIzbor::firmValues(const QString &service) const
{
    const QString firm = currentFirm();
    if (service.isEmpty() || firm.trimmed().isEmpty())
        return {};
    const QString row = service + u'.' + firm;
    const Result<ResultPtr> present =
        shownQuery(nullptr, u"select sifra from postavke where sifra=$1 and pripada=$2;"_qs, {row, service});
    if (!present || !present.value()->exist())
        return {};
    const Result<ResultPtr> r = shownQuery(nullptr, kFirmValues, {service, row});
    if (!r || !r.value()->exist())
        return {};
    QStringList pairs;
    for (const char *column : {"url", "query", "klijent", "partner", "maska"}) {
        const QString name = QString::fromLatin1(column);
        pairs << QStringLiteral("{\"%1\", \"%2\"}").arg(name, r.value()->fieldGet(Value(name), 0).text());
    }
    return u'{' + pairs.join(QStringLiteral(", ")) + u'}';
}

void TInpZpvIzbor::odaberi()
{
    const QString shown = firmValues(m_dsSvc->rowCount() > 0 ? cursorText(*m_dsSvc, u"sifra"_qs) : QString());
    if (shown.isEmpty()) {
        gui::inform(u"Nema postavki za odabranog klijenta !"_qs, u"Obavestenje"_qs);
        return;
    }
    gui::warning(shown, QString());
}

bool TInpZpvIzbor::getMember(QStringView name, Value &out) const
{
    for (const auto &[n, q] : {std::pair{u"QrySvc", &m_qrySvc}, {u"QryCfg", &m_qryCfg}}) {
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0) {
            out = *q;
            return true;
        }
    }
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TInpZpvIzbor::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::prenix
