#include "modules/otkup/totkup.h"

#include "db/shownquery.h"
#include "gui/message.h"
#include "modules/otkup/otkupknjizenje.h"
#include "modules/otkup/otkupsql.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tbrwselect.h"
#include "gui/tdate.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/sqltext.h"
#include "modules/sifarnik/yeardate.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

namespace zpv::otkup {

using namespace sifarnik;

namespace {

constexpr int kPink = 3;
constexpr int kCyan = 5;

} // namespace

TOtkup::TOtkup(QWidget *owner, QPoint pos, QSize size)
    : gui::TDialog(owner, pos, size)
    , m_klijent(currentFirm())
    , m_inpParam(TType::newObject())
    , m_parUnos(TType::newObject())
    , m_artUnos(TType::newObject())
    , m_parAmb(TType::newObject())
    , m_parBlg(TType::newObject())
    , m_parSta(TType::newObject())
{
    setClassName(QStringLiteral("TOtkup"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Otkup"));
}

TOtkup::~TOtkup() = default;

QWidget *TOtkup::newPage(const char *name, const QString &caption)
{
    auto *w = gui::named(new QWidget, name);
    m_tabs->addTab(w, caption);
    // The page's own size before its controls are placed from its bottom edge.
    w->resize(m_tabs->width() - 4, m_tabs->height() - m_tabs->tabBar()->sizeHint().height() - 4);
    return w;
}

void TOtkup::create()
{
    m_tabs = gui::named(new QTabWidget(this), "Tabs");
    m_tabs->setFont(gui::platformFont(u"8.MS Sans Serif"));
    // five headers, each a fifth of the width
    m_tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(624 / 5 - 6));
    // the pages fill the drawing area, headers included
    gui::placeChild(m_tabs, {4, 4}, {624, height() - 8});
    // Header order on the screen: Otkup, Ambalaža, Dokumenta, Blagajna, Stanje.
    buildUnos(newPage("TabUnos", QStringLiteral("Otkup")));
    buildAmb(newPage("TabAmb", QStringLiteral("Ambalaža")));
    buildPregled(newPage("TabPregled", QStringLiteral("Dokumenta")));
    buildBlag(newPage("TabBlag", QStringLiteral("Blagajna")));
    buildStanje(newPage("TabStanje", QStringLiteral("Stanje")));
    onFormLoad();
}

void TOtkup::onFormLoad()
{
    setTitle(u'[' + in(u"ObjSifra") + u' ' + in(u"ObjNaziv").trimmed() + QStringLiteral("] ") + in(u"VdSifra") + u' '
             + in(u"VdNaziv").trimmed() + QStringLiteral(" - Otkup"));
    const QDate danas = sifarnik::dayInYear();
    const QString godina = sysMember(u"SysApp", u"Godina").toDisplayString().trimmed();
    const Value maska(in(u"ObjMaska"));
    m_edtDatum->setData(Value(danas));
    m_edtValuta->setData(Value(QDate::fromString(godina + QStringLiteral("1231"), QStringLiteral("yyyyMMdd"))));
    for (TDsListBox *l : {m_lstAmb[0], m_lstAmb[1], m_lstAmb[2], m_lstAmbAmb[0], m_lstAmbAmb[1], m_lstAmbAmb[2]}) {
        setQueryParam(l->qry(), u"Maska", maska);
        l->setData(Value());
    }
    m_chkPdv->setChecked(false);
    m_lstPdv->setData(Value(0.0));
    m_chkPdv->setEnabled(false);
    m_lstPdv->setEnabled(false);
    m_lstOperater->setData(sysMember(u"SysUsr", u"Sifra"));
    if (m_lstOperater->getData().text() != sysMember(u"SysUsr", u"Sifra").text())
        m_lstOperater->setCurrentIndex(-1);
    m_edtPeriodOd->setData(Value(danas));
    m_edtPeriodDo->setData(Value(danas));
    m_edtAmbDatum->setData(Value(danas));
    // a payout is dated today when today is in the business year, else on its last day
    const QDate kraj = QDate::fromString(godina + QStringLiteral("1231"), QStringLiteral("yyyyMMdd"));
    m_edtBlgDatum->setData(Value(kraj.isValid() && danas.year() != kraj.year() ? kraj : danas));
    m_edtStaOd->setData(Value(parseDate(QString(QStringLiteral("01.01.") + godina))));
    m_edtStaDo->setData(Value(danas));
    for (QLabel *l : {m_infPartner, m_infArtikal, m_infAmbPartner, m_infBlgPartner, m_infStaPartner})
        gui::setBackground(l, 15);
    tabSelect(Unos);
}

QString TOtkup::in(QStringView name) const
{
    return TType::from(m_inpParam)->get(name).text();
}

void TOtkup::tabSelect(int page)
{
    m_tabs->setCurrentIndex(page);
}

Value TOtkup::trazi(gui::TEditString *edt, QLabel *inf)
{
    const QString buffer = edt->getData().text().trimmed();
    QString sifra;
    if (!buffer.isEmpty()) {
        const auto found =
            shownQuery(nullptr, sql::partnerTrazi, {buffer, zpv::sql::likeEscaped(buffer)});
        const ResultPtr rows = found ? *found : nullptr;
        if (rows && rows->rows() == 1) {
            sifra = rows->rawText(0, 0).trimmed();
        } else if (rows && rows->rows() > 1) {
            const Value picked = PSELECT(windowValue(this), windowValue(edt), Value(ObjectPtr(rows)), 8, edt->width());
            if (member(picked, u"Ok").logical())
                sifra = member(picked, u"Sifra").text().trimmed();
        }
        PGCLOSE(rows);
    }
    Value row = sifra.isEmpty() ? TType::newObject() : firstRow(sql::partner, {sifra});
    if (rowText(row, u"sifra").isEmpty()) {
        inf->clear();
        gui::setBackground(inf, kPink);
        return TType::newObject();
    }
    const QString crlf = QStringLiteral("\r\n");
    inf->setText(QStringLiteral("ID:") + rowText(row, u"sifra") + QStringLiteral(" JMBG:") + rowText(row, u"pib").trimmed()
                 + QStringLiteral(" PG:") + rowText(row, u"gazdinstvo").trimmed() + crlf + rowText(row, u"naziv") + crlf
                 + rowText(row, u"adresa") + crlf + rowText(row, u"mesto") + crlf + QStringLiteral("PDV nadoknada:")
                 + (rowText(row, u"obv") == u"D" ? QStringLiteral("DA") : QStringLiteral("NE")));
    gui::setBackground(inf, kCyan);
    edt->setData(Value(rowText(row, u"sifra")));
    return row;
}

void TOtkup::stampa(const QString &variant, const Value &params)
{
    gui::callDeliverable(
        this, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"),
        {Value(QStringLiteral("OTKUP")), Value(variant), params, windowValue(this)});
}

Value TOtkup::parametriListe(const QString &lista) const
{
    return makeRecord({{QStringLiteral("ArtShema"), Value(in(u"ObjMaska"))},
                       {QStringLiteral("Objekat"), Value(in(u"ObjSifra"))},
                       {QStringLiteral("Tabela"), Value(in(u"VdKlasa").toLower() + QStringLiteral("promet"))},
                       {QStringLiteral("Vd"), Value(in(u"VdSifra"))},
                       {QStringLiteral("Vid"), Value(in(u"ObjVid"))},
                       {QStringLiteral("Lista"), Value(lista)}});
}

Lista TOtkup::novaLista(const Value &partner, const QDate &datum) const
{
    Lista l;
    l.klijent = m_klijent;
    l.objekat = in(u"ObjSifra");
    l.vd = in(u"VdSifra");
    l.vid = in(u"ObjVid");
    l.tip = in(u"VdTip");
    l.entitet = in(u"VdEntitet");
    l.partner = rowText(partner, u"sifra");
    l.datum = datum;
    l.valuta = datum;
    return l;
}

QString TOtkup::knjiziListu(const Lista &lista)
{
    Odbijeno odbijeno;
    const Result<QString> dokid = proknjizi(lista, &odbijeno);
    if (dokid)
        return ::zpv::sql::textLiteral(dokid->right(6));
    prijavi(odbijeno);
    return {};
}

void TOtkup::prijavi(const Odbijeno &odbijeno)
{
    const Error &e = odbijeno.greska;
    gui::warning(e.detail.isEmpty() || e.message.contains(e.detail) ? e.message
                                                                    : e.message + u'\n' + e.detail,
                 QStringLiteral("Greska"));
    if (!odbijeno.zaglavlje)
        showFailure(QStringLiteral("Greska prilikom knjizenja dokumenta !"));
}

bool TOtkup::getMember(QStringView name, Value &out) const
{
    const std::pair<const char16_t *, Value> members[] = {
        {u"InpParam", m_inpParam},
        {u"QryDok", m_qryDok},
        {u"DsDok", Value(ObjectPtr(m_dsDok))},
        {u"QryStav", m_qryStav},
        {u"DsStav", Value(ObjectPtr(m_dsStav))},
        {u"QryStaFin", m_qryStaFin},
        {u"DsStaFin", Value(ObjectPtr(m_dsStaFin))},
        {u"QryStaZbir", m_qryStaZbir},
        {u"DsStaZbir", Value(ObjectPtr(m_dsStaZbir))},
        {u"QryStaKar", m_qryStaKar},
        {u"DsStaKar", Value(ObjectPtr(m_dsStaKar))}};
    for (const auto &[n, v] : members) {
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0) {
            out = v;
            return true;
        }
    }
    return gui::TDialog::getMember(name, out);
}

bool TOtkup::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (name.compare(u"Create", Qt::CaseInsensitive) == 0) {
        result = gui::createCall(*this, args);
        return true;
    }
    if (name.compare(u"TabSelect", Qt::CaseInsensitive) == 0) {
        // Given one of the five pages; anything else changes nothing.
        const int page = args.empty() ? -1 : m_tabs->indexOf(widgetOf(args[0]));
        if (page >= 0)
            tabSelect(page);
        result = Value();
        return true;
    }
    if (name.compare(u"FltKey", Qt::CaseInsensitive) == 0) {
        fltKey(args.empty() ? 0 : int(args[0].number()));
        result = Value();
        return true;
    }
    const std::pair<const char16_t *, bool (TOtkup::*)() const> checks[] = {
        {u"Provera", &TOtkup::provera}, {u"AmbProvera", &TOtkup::ambProvera}, {u"BlgProvera", &TOtkup::blgProvera}};
    for (const auto &[n, f] : checks) {
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0) {
            result = Value((this->*f)());
            return true;
        }
    }
    result = Value();
    return runOperation(name, {{u"OnFormLoad", [this] { onFormLoad(); }},
                               {u"ParTrazi", [this] { parTrazi(); }},
                               {u"ArtTrazi", [this] { artTrazi(); }},
                               {u"Rekalk", [this] { rekalk(); }},
                               {u"Ponisti", [this] { ponisti(); }},
                               {u"Knjizenje", [this] { knjizenje(); }},
                               {u"FltPrint", [this] { fltPrint(); }},
                               {u"FltStorno", [this] { fltStorno(); }},
                               {u"FltTrazi", [this] { fltTrazi(); }},
                               {u"FltDetalji", [this] { fltDetalji(); }},
                               {u"AmbTrazi", [this] { ambTrazi(); }},
                               {u"AmbPonisti", [this] { ambPonisti(); }},
                               {u"AmbKnjizenje", [this] { ambKnjizenje(); }},
                               {u"BlgTrazi", [this] { blgTrazi(); }},
                               {u"BlgPonisti", [this] { blgPonisti(); }},
                               {u"BlgKnjizenje", [this] { blgKnjizenje(); }},
                               {u"StaTrazi", [this] { staTrazi(); }},
                               {u"StaRefresh", [this] { staRefresh(); }},
                               {u"StaPrint", [this] { staPrint(); }}})
           || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::otkup
