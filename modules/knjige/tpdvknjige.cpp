#include "modules/knjige/tpdvknjige.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/membername.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui/tdslistbox.h"
#include "modules/knjige/knjigesql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace zpv::knjige {

using namespace sifarnik;

namespace {

const QString kBig = QStringLiteral("9,999,999,999.99");
const QString kSmall = QStringLiteral("999,999,999.99");
const QString kStatusText =
    QStringLiteral("Knjiga sadrži dokumente u statusu \"K\" (konačno proknjižene).");

QString text(const Value &v)
{
    return v.isNil() ? QString() : v.text();
}

} // namespace

TPdvKnjige::TPdvKnjige(QWidget *owner, QPoint lowerLeft, QSize outer)
    : KnjigaWindow(owner, lowerLeft, outer, QStringLiteral("TPdvKnjige"), QStringLiteral("PDV - Knjiga"),
                   true)
{
    setMethods({{u"Init", [](auto) {}},
                {u"OnFormLoad", [this](auto) { onFormLoad(); }},
                {u"Trazi", [this](auto) { trazi(); }},
                {u"Odaberi", [this](auto) { odaberi(); }},
                {u"Detalji", [this](auto) { detalji(); }},
                {u"Stampa", [this](auto) { stampa(); }}});
    const int top = height();
    auto *grp = gui::named(new QGroupBox(u"Filter"_qs, this), "Grp");
    grp->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(grp, {4, top - 84}, {880, 80});
    const auto check = [grp](const char *name, const QString &caption, QPoint at, bool on = false) {
        QCheckBox *c = gui::named(newCheck(grp, caption, at, {66, 20}, on), name);
        c->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
        return c;
    };
    m_edtObjekat = check("EdtObjekat", u"Objekat"_qs, {6, 36});
    m_lstObjekat = listBox(grp, "LstObjekat", sql::vatPlaces, {74, 36}, {230, 20});
    m_edtVd = check("EdtVd", u"Vd"_qs, {6, 8});
    m_lstVd = listBox(grp, "LstVd", sql::vatKinds, {74, 8}, {230, 20});
    m_lstVd->setMember(u"Tip", Value(u"I"_qs));
    gui::named(label(grp, u"Od"_qs, {310, 36}, {24, 20}), "LblOd");
    m_edtOd = dateField(grp, "EdtOd", {336, 36});
    gui::named(label(grp, u"Do"_qs, {310, 8}, {24, 20}), "LblDo");
    m_edtDo = dateField(grp, "EdtDo", {336, 8});
    m_edtTip = check("EdtTip", u"Tip"_qs, {444, 36}, true);
    m_lstTip = listBox(grp, "LstTip", sql::vatTypes, {512, 36}, {200, 20});
    m_lstTip->setMember(u"Klijent", Value());
    m_edtZona = check("EdtZona", u"Zona"_qs, {444, 8});
    m_lstZona = listBox(grp, "LstZona", sql::vatZones, {512, 8}, {200, 20});
    m_lstZona->setMember(u"Klijent", Value());
    m_edtVrsta = check("EdtVrsta", u"Vrsta"_qs, {718, 36});
    m_lstVrsta = listBox(grp, "LstVrsta", sql::vatPostingKinds, {718, 8}, {120, 20});
    m_lstVrsta->setMember(u"Klijent", Value());
    icon(grp, "IcoTrazi", 653, {842, 20}, [this] { trazi(); });
    auto *prn = icon(this, "IcoStampa", 652, {width() - 44, top - 44}, [this] { stampa(); });
    // Another book type offers the kinds of that type; the book waits for the search.
    m_lstTip->setItemSelected(makeBlock([this](std::span<const Value>) {
        m_lstVd->setMember(u"Tip", m_lstTip->getData());
        m_lstVd->setData(Value());
        return Value();
    }));

    const QDate today = QDate::currentDate();
    const Value firm(currentFirm());
    m_qryLista = newQuery(sql::vatBook,
                          {{u"Klijent"_qs, firm}, {u"Tip"_qs, Value(u""_qs)}, {u"ChkObjekat"_qs, Value(false)},
                           {u"MBroj"_qs, Value(u""_qs)}, {u"Objekat"_qs, Value(u""_qs)},
                           {u"ChkVd"_qs, Value(false)}, {u"Vd"_qs, Value(u""_qs)}, {u"Vid"_qs, Value(u""_qs)},
                           {u"ChkZona"_qs, Value(true)}, {u"Zona"_qs, Value(u""_qs)},
                           {u"ChkVrsta"_qs, Value(true)}, {u"Vrsta"_qs, Value(u""_qs)},
                           {u"DatumOd"_qs, Value(today)}, {u"DatumDo"_qs, Value(today)}});
    m_qryDok = newQuery(sql::vatDocument, {{u"Klijent"_qs, firm}, {u"DokId"_qs, Value(u""_qs)}});
    m_dsLista = newCursor(m_qryLista);
    m_dsDok = newCursor(m_qryDok);
    m_brwLista =
        grid("BrwLista", m_dsLista, u"RED"_qs,
             {u"dokid"_qs, u"datum"_qs, u"rac_datum"_qs, u"rac_broj"_qs, u"v"_qs, u"osnovica"_qs,
              u"porez"_qs, u"priznat"_qs, u"iznos"_qs, u"vrsta"_qs, u"partner"_qs},
             {12, Value(), Value(), 20, 1, kBig, kBig, kBig, kBig, 30, 20}, {4, 152},
             {width() - 8, top - 84 - 180});
    // Which documents the book holds, and the posted ones it leaves out until they are final.
    m_lblStatus = gui::named(label(this, kStatusText, {4, top - 108}, {width() - 8, 20}, -1,
                                   Qt::AlignLeft | Qt::AlignVCenter),
                             "LblStatus");
    m_lblStatus->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    m_brwLista->itemMarked = block([this](auto) { detalji(); });
    m_brwLista->itemSelected = block([this](auto) { odaberi(); });
    const char *captions[] = {"DokId", "Datum", "Vrsta", "Račun", "Partner"};
    const char *labels[] = {"LblDokId", "LblDatum", "LblVrsta", "LblRacun", "LblPartner"};
    const char *infos[] = {"InfDokId", "InfDatum", "InfVrsta", "InfRacun", "InfPartner"};
    for (int i = 0; i < 5; ++i) {
        auto *l = gui::named(label(this, QString::fromUtf8(captions[i]), {4, 120 - 28 * i}, {56, 20}, -1,
                                   Qt::AlignLeft | Qt::AlignVCenter),
                             labels[i]);
        l->setFont(gui::platformFont(u"8.MS Sans Serif"));
        m_info[i] = gui::named(label(this, QString(), {62, 120 - 28 * i}, {250, 20}, -1,
                                     Qt::AlignLeft | Qt::AlignVCenter),
                               infos[i]);
        m_info[i]->setFont(gui::platformFont(u"8.MS Sans Serif"));
        m_info[i]->setFrameShape(QFrame::StyledPanel);
    }
    m_brwDok = grid("BrwDok", m_dsDok, u"BLUE"_qs,
                    {u"tarifa"_qs, u"konto"_qs, u"osnovica"_qs, u"porez"_qs, u"priznat"_qs, u"iznos"_qs},
                    {u"9"_qs, 5, kSmall, kSmall, kSmall, kSmall}, {320, 4}, {width() - 324, 144});
    m_brwLista->create();
    m_brwLista->setLeftFrozen({1, 2, 3, 4, 5});
    m_brwDok->create();
    listMembers(u"Lista"_qs, m_qryLista, m_dsLista);
    listMembers(u"Dok"_qs, m_qryDok, m_dsDok);
    anchor(grp, "XF", "YR", "XF", "YF");
    anchor(prn, "XR", "YR", "XF", "YF");
    anchor(m_lblStatus, "XF", "YR", "XR", "YF");
    anchor(m_brwLista, "XF", "YF", "XR", "YR");
    anchor(m_brwDok, "XF", "YF", "XR", "YF");
    onFormLoad();
}

TPdvKnjige::~TPdvKnjige() = default;

void TPdvKnjige::onFormLoad()
{
    m_edtTip->setEnabled(false);
    m_lstObjekat->setData(Value());
    m_lstVd->setData(Value());
    m_lstTip->setData(Value());
    m_lstZona->setData(Value());
    m_lstVrsta->setData(Value());
    const QDate end = periodEnd();
    m_edtDo->setData(Value(end));
    m_edtOd->setData(Value(periodStart(end)));
    anchoring();
}

void TPdvKnjige::trazi()
{
    const QString place = text(m_lstObjekat->getData());
    const QString kind = text(m_lstVd->getData());
    setQueryParam(m_qryLista, u"Tip", Value(text(m_lstTip->getData())));
    setQueryParam(m_qryLista, u"ChkObjekat", Value(m_edtObjekat->isChecked()));
    setQueryParam(m_qryLista, u"MBroj", Value(place.left(1)));
    setQueryParam(m_qryLista, u"Objekat", Value(place.size() > 1 ? place.right(3) : QString()));
    setQueryParam(m_qryLista, u"ChkVd", Value(m_edtVd->isChecked()));
    setQueryParam(m_qryLista, u"Vd", Value(kind.left(3)));
    setQueryParam(m_qryLista, u"Vid", Value(kind.size() > 3 ? kind.right(1) : QString()));
    setQueryParam(m_qryLista, u"ChkZona", Value(m_edtZona->isChecked()));
    setQueryParam(m_qryLista, u"Zona", Value(text(m_lstZona->getData())));
    setQueryParam(m_qryLista, u"ChkVrsta", Value(m_edtVrsta->isChecked()));
    setQueryParam(m_qryLista, u"Vrsta", Value(text(m_lstVrsta->getData())));
    setQueryParam(m_qryLista, u"DatumOd", m_edtOd->getData());
    setQueryParam(m_qryLista, u"DatumDo", m_edtDo->getData());
    m_dsLista->refresh();
    // The same filter over the posted documents not yet final, which the book leaves out.
    const Value pending = newQuery(sql::vatBookPending, {});
    for (const char16_t *name :
         {u"Klijent", u"Tip", u"ChkObjekat", u"MBroj", u"Objekat", u"ChkVd", u"Vd", u"Vid",
          u"ChkZona", u"Zona", u"ChkVrsta", u"Vrsta", u"DatumOd", u"DatumDo"})
        setQueryParam(pending, name, queryParam(m_qryLista, name));
    const BoundStatement b = boundStatement(pending);
    const Result<Value> counted = shownValue(nullptr, b.text, b.params);
    const int left = counted ? int(counted.value().number()) : 0;
    m_lblStatus->setText(
        left > 0 ? kStatusText + QStringLiteral(" Dokumenata u statusu \"N\" sa PDV stavkama "
                                                "u periodu, koji nisu u knjizi: %1.")
                                     .arg(left)
                 : kStatusText);
    for (const char16_t *col : {u"osnovica", u"porez", u"priznat", u"iznos"})
        m_brwLista->setCaption(u"F"_qs, QString::fromUtf16(col),
                               Value(columnSum(*m_dsLista, QString::fromUtf16(col))));
    m_brwLista->refreshAll();
    setQueryParam(m_qryDok, u"DokId", Value(u""_qs));
    m_dsDok->refresh();
    for (const char16_t *col : {u"osnovica", u"porez", u"priznat", u"iznos"})
        m_brwDok->setCaption(u"F"_qs, QString::fromUtf16(col), Value(0));
    m_brwDok->refreshAll();
    for (QLabel *l : m_info)
        l->clear();
    m_brwLista->setFocus();
}

// The VAT rows of the marked document, and its id, date, kind, invoice and partner.
void TPdvKnjige::detalji()
{
    const bool any = m_dsLista->rowCount() > 0;
    setQueryParam(m_qryDok, u"DokId", any ? m_dsLista->get(Value(u"dokid"_qs)) : Value(u""_qs));
    m_dsDok->refresh();
    for (const char16_t *col : {u"osnovica", u"porez", u"priznat", u"iznos"})
        m_brwDok->setCaption(u"F"_qs, QString::fromUtf16(col),
                             Value(columnSum(*m_dsDok, QString::fromUtf16(col))));
    m_brwDok->refreshAll();
    if (!any) {
        for (QLabel *l : m_info)
            l->clear();
        return;
    }
    const QString id = m_dsLista->get(Value(u"dokid"_qs)).text();
    m_info[0]->setText(sifarnik::dokIdInLine(id));
    m_info[1]->setText(m_dsLista->get(Value(u"rac_datum"_qs)).date().toString(u"dd.MM.yyyy"));
    m_info[2]->setText(text(m_dsLista->get(Value(u"vrsta"_qs))).trimmed());
    m_info[3]->setText(text(m_dsLista->get(Value(u"rac_broj"_qs))).trimmed());
    m_info[4]->setText(text(m_dsLista->get(Value(u"partner"_qs))).trimmed());
}

void TPdvKnjige::odaberi()
{
    if (m_dsLista->rowCount() > 0)
        openDocument(m_dsLista->get(Value(u"dokid"_qs)));
}

// The parameters of the last search; the book type is the report's variant.
void TPdvKnjige::stampa()
{
    const Value rec = makeRecord({});
    for (const char16_t *name : {u"ChkObjekat", u"MBroj", u"Objekat", u"ChkVd", u"Vd", u"Vid", u"ChkZona",
                                 u"Zona", u"ChkVrsta", u"Vrsta", u"DatumOd", u"DatumDo"})
        zpv::setMember(rec, name, queryParam(m_qryLista, name));
    report(u"PDV_KNJIGA"_qs, text(queryParam(m_qryLista, u"Tip")), rec);
}

} // namespace zpv::knjige
