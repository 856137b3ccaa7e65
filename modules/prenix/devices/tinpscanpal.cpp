#include "modules/prenix/devices/tinpscanpal.h"

#include "db/tpgtable.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tarlistbox.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/prenix/devices/tinpscanpalml2.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

namespace zpv::prenix {

using namespace sifarnik;

namespace {

const QStringList kModels = {
    QStringLiteral("select sifra, naziv, oid"),
    QStringLiteral("from uredjaj_model"),
    QStringLiteral("where tip='SCP' #OID"),
    QStringLiteral("order by sifra;"),
};

const QStringList kDevices = {
    QStringLiteral("select model, sifra, naziv, oid"),
    QStringLiteral("from uredjaj"),
    QStringLiteral("where model=$MODEL #OID"),
    QStringLiteral("order by sifra;"),
};

const QStringList kDocuments = {
    QStringLiteral("select broj, dokid, datum, info, oid"),
    QStringLiteral("from inp_scanpal"),
    QStringLiteral("where kid=$KLIJENT and objekat=$MODEL and vd=$DEVICE #OID"),
    QStringLiteral("order by broj desc;"),
};

const QStringList kLines = {
    QStringLiteral("select dokstav as rbroj, case forma when 'F1' then 'Prijem robe' when 'F2' then 'Prodaja' when 'F3' "
                   "then 'Popis' when 'F4' then 'Cene' when 'F5' then 'Stanje' else '' end::char(16) as vrsta, forma, "
                   "id, vrednost, oid"),
    QStringLiteral("from inp_scanpal_stav"),
    QStringLiteral("where kid=$KLIJENT and dokid=$DOKID and case $FORMA when 'F0' then true else forma=$FORMA end"),
    QStringLiteral("order by dokstav;"),
};

Value filterEntries()
{
    ValueList rows;
    for (const auto &[text, code] : {std::pair{"Sve", "F0"}, {"Prijem", "F1"}, {"Prodaja", "F2"}, {"Popis", "F3"},
                                     {"Cene", "F4"}, {"Stanje", "F5"}})
        rows.push_back(Value::list(Value(QString::fromLatin1(text)), Value(QString::fromLatin1(code))));
    return Value::array(std::move(rows));
}

template <void (TInpScanPal::*run)()> Value method(TInpScanPal &w, std::span<const Value>)
{
    (w.*run)();
    return Value();
}

Value nothing(TInpScanPal &, std::span<const Value>)
{
    return Value();
}

Value cursorValue(TPgTable *cursor)
{
    return Value(ObjectPtr(cursor->shared_from_this()));
}

const DynTable<TInpScanPal> &bindings()
{
    static const DynTable<TInpScanPal> table(
        {{"QryMod", [](const TInpScanPal &w) { return w.qryMod(); }, nullptr},
         {"DsMod", [](const TInpScanPal &w) { return cursorValue(w.models()); }, nullptr},
         {"QryDev", [](const TInpScanPal &w) { return w.qryDev(); }, nullptr},
         {"DsDev", [](const TInpScanPal &w) { return cursorValue(w.devices()); }, nullptr},
         {"QryHdr", [](const TInpScanPal &w) { return w.qryHdr(); }, nullptr},
         {"DsHdr", [](const TInpScanPal &w) { return cursorValue(w.documents()); }, nullptr},
         {"QryBdy", [](const TInpScanPal &w) { return w.qryBdy(); }, nullptr},
         {"DsBdy", [](const TInpScanPal &w) { return cursorValue(w.lines()); }, nullptr}},
        {{"Create", [](TInpScanPal &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad", method<&TInpScanPal::onFormLoad>},
         // the models and terminals come with the installation: their icons change nothing
         {"ModAdd", nothing},
         {"ModUpd", nothing},
         {"ModDel", nothing},
         {"ModSelect", method<&TInpScanPal::modSelect>},
         {"DevAdd", nothing},
         {"DevUpd", nothing},
         {"DevDel", nothing},
         {"DevSelect", method<&TInpScanPal::devSelect>},
         {"DocAdd", method<&TInpScanPal::docAdd>},
         {"DocUpd", nothing},
         {"DocDel", method<&TInpScanPal::docDel>},
         {"DocSelect", method<&TInpScanPal::docSelect>},
         {"DocCopy", [](TInpScanPal &w, std::span<const Value>) {
              w.docCopy();
              return Value();
          }}});
    return table;
}

} // namespace

TInpScanPal::TInpScanPal(QWidget *owner, QPoint lowerLeft, QSize outer) : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(u"TInpScanPal"_qs);
    setTitle(u"ScanPal - Dokumenta"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    const QString firm = currentFirm();
    m_qryMod = newQuery(kModels);
    m_qryDev = newQuery(kDevices, {{u"Model"_qs, Value(QString())}});
    m_qryHdr = newQuery(kDocuments, {{u"Klijent"_qs, Value(firm)}, {u"Model"_qs, Value(QString())},
                                     {u"Device"_qs, Value(QString())}});
    m_qryBdy = newQuery(kLines, {{u"Klijent"_qs, Value(firm)}, {u"DokId"_qs, Value(QString())},
                                 {u"Forma"_qs, Value(u"F0"_qs)}});
    m_dsMod = newCursor(m_qryMod, u"uredjaj_model"_qs);
    m_dsDev = newCursor(m_qryDev, u"uredjaj"_qs);
    m_dsHdr = newCursor(m_qryHdr, u"inp_scanpal"_qs);
    m_dsBdy = newCursor(m_qryBdy);
}

TInpScanPal::~TInpScanPal() = default;

void TInpScanPal::create()
{
    if (m_created)
        return;
    m_created = true;
    const auto grid = [this](const std::shared_ptr<TPgTable> &ds, const GridSpec &spec, QPoint at, QSize size,
                             const char *name, bool hScroll) {
        TDsBrowse *g = gui::named(newGrid(this, ds, spec, at, size), name);
        g->create();
        if (!hScroll)
            g->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return g;
    };
    const auto icons = [this](int x, int y, const char *add, const char *upd, const char *del,
                              std::function<void()> onAdd, std::function<void()> onDel) {
        gui::named(newIcon(this, 701, {x, y}, std::move(onAdd), {32, 32}), add);
        gui::named(newIcon(this, 702, {x, y - 36}, [] {}, {32, 32}), upd);
        gui::named(newIcon(this, 703, {x, y - 72}, std::move(onDel), {32, 32}), del);
    };

    m_brwMod = grid(m_dsMod, {u"GRAY"_qs, {u"sifra"_qs, u"naziv"_qs}, {3, 30}}, {4, 248}, {260, 196}, "BrwMod", false);
    icons(268, 412, "IcoModAdd", "IcoModUpd", "IcoModDel", [] {}, [] {});
    m_brwDev = grid(m_dsDev, {u"GRAY"_qs, {u"sifra"_qs, u"naziv"_qs}, {3, 30}}, {4, 4}, {260, 236}, "BrwDev", false);
    icons(268, 208, "IcoDevAdd", "IcoDevUpd", "IcoDevDel", [] {}, [] {});
    m_brwHdr = grid(m_dsHdr, {u"RED"_qs, {u"broj"_qs, u"datum"_qs, u"info"_qs}, {6, 19, 40}}, {304, 248}, {448, 196},
                    "BrwHdr", true);
    icons(760, 412, "IcoDocAdd", "IcoDocUpd", "IcoDocDel", [this] { docAdd(); }, [this] { docDel(); });

    LabelLook caption;
    caption.align = Qt::AlignRight | Qt::AlignVCenter;
    gui::named(newLabel(this, u"Filter stavki"_qs, {304, 216}, {100, 24}, caption), "LblFilter");
    m_lstFilter = gui::named(new gui::TArListBox(this), "LstFilter");
    gui::placeChild(m_lstFilter, {408, 216}, {150, 24});
    m_lstFilter->setDataArray(filterEntries());
    m_lstFilter->setFocusPolicy(Qt::StrongFocus);
    connect(m_lstFilter, &QComboBox::activated, this, [this] { setFilter(m_lstFilter->getData().text()); });

    m_brwBdy = grid(m_dsBdy,
                    {u"BLUE"_qs, {u"rbroj"_qs, u"vrsta"_qs, u"id"_qs, u"vrednost"_qs},
                     {Value(u"99999"_qs), 16, 13, Value(u"999,999.999"_qs)}},
                    {304, 4}, {448, 204}, "BrwBdy", false);
    gui::named(newIcon(this, 611, {760, 176}, [this] { docCopy(); }, {32, 32}, u"Kopiraj stavke"_qs), "IcoStvCopy");

    m_brwMod->itemMarked = block([this](std::span<const Value>) { modSelect(); });
    m_brwDev->itemMarked = block([this](std::span<const Value>) { devSelect(); });
    m_brwHdr->itemMarked = block([this](std::span<const Value>) { docSelect(); });
    onFormLoad();
    // The grids stand on their first rows: those rows are the marked ones, their lists shown.
    modSelect();
}

void TInpScanPal::onFormLoad()
{
    m_lstFilter->setData(Value(u"F0"_qs));
}

void TInpScanPal::reload(TPgTable &cursor, TDsBrowse *grid)
{
    cursor.refresh();
    if (grid)
        grid->refreshAll();
}

void TInpScanPal::modSelect()
{
    setQueryParam(m_qryDev, u"Model", Value(m_dsMod->rowCount() > 0 ? m_dsMod->get(Value(u"sifra"_qs)).text() : QString()));
    reload(*m_dsDev, m_brwDev);
    devSelect();
}

void TInpScanPal::devSelect()
{
    const bool any = m_dsDev->rowCount() > 0;
    setQueryParam(m_qryHdr, u"Model", Value(any ? m_dsDev->get(Value(u"model"_qs)).text() : QString()));
    setQueryParam(m_qryHdr, u"Device", Value(any ? m_dsDev->get(Value(u"sifra"_qs)).text() : QString()));
    reload(*m_dsHdr, m_brwHdr);
    docSelect();
}

void TInpScanPal::docSelect()
{
    const bool any = m_dsHdr->rowCount() > 0 && !m_dsHdr->eof();
    setQueryParam(m_qryBdy, u"DokId", Value(any ? m_dsHdr->get(Value(u"dokid"_qs)).text() : QString()));
    reload(*m_dsBdy, m_brwBdy);
}

void TInpScanPal::setFilter(const QString &forma)
{
    if (m_lstFilter->getData().text() != forma)
        m_lstFilter->setData(Value(forma));
    setQueryParam(m_qryBdy, u"Forma", Value(forma));
    reload(*m_dsBdy, m_brwBdy);
}

void TInpScanPal::docAdd()
{
    if (m_dsMod->rowCount() == 0 || m_dsDev->rowCount() == 0)
        return;
    const QString model = m_dsMod->get(Value(u"sifra"_qs)).text();
    std::unique_ptr<TInpScanPalDL1> dlg;
    if (model == u"SP1")
        dlg = std::make_unique<TInpScanPalDL1>(this);
    else if (model == u"SP2")
        dlg = std::make_unique<TInpScanPalML2>(this);
    else
        return;
    auto *in = TType::from(dlg->inpParam());
    in->set(u"DsHdr", cursorValue(m_dsHdr.get()));
    in->set(u"Model", m_dsDev->get(Value(u"model"_qs)));
    in->set(u"Device", m_dsDev->get(Value(u"sifra"_qs)));
    dlg->create();
    centerOn(dlg.get(), this);
    if (dlg->showModal(dlg->numberField()) != 1)
        return;
    const QString dokid = TType::from(dlg->outParam())->get(u"DokId").text();
    const Value ret = TType::from(dlg->outParam())->get(u"Ret");
    m_dsHdr->refresh();
    m_dsHdr->goTop();
    while (!m_dsHdr->eof() && m_dsHdr->get(Value(u"dokid"_qs)).text() != dokid)
        m_dsHdr->skip();
    m_brwHdr->refreshAll();
    if (ret.isNumber() && ret.toInt() == 0)
        docSelect();
}

void TInpScanPal::docDel()
{
    if (m_dsHdr->rowCount() == 0)
        return;
    if (!gui::ask(u"Obrisati dokument "_qs + m_dsHdr->get(Value(u"broj"_qs)).text() + u" ?"_qs,
                  QStringLiteral("Paznja"), this))
        return;
    if (m_dsHdr->remove())
        m_brwHdr->refreshAll();
}

int TInpScanPal::docCopy()
{
    const int row = m_dsBdy->recNo();
    RowListHeader header;
    header.klijent = currentFirm();
    header.vd = u"SCP"_qs;
    header.vid = m_lstFilter->getData().text().right(1);
    QString text = rowListHeaderLine(header) + exportLine(QStringList{u"rbroj"_qs, u"id"_qs, u"vrednost"_qs});
    const int id = m_dsBdy->colPos(u"id"_qs), value = m_dsBdy->colPos(u"vrednost"_qs);
    int copied = 0;
    for (int r = 1; r <= m_dsBdy->rowCount(); ++r)
        text += exportLine(Value::list(Value(double(++copied)), m_dsBdy->cell(r, id), m_dsBdy->cell(r, value)));
    if (m_dsBdy->rowCount() > 0)
        m_dsBdy->goTo(row);
    clipboardPut(text);
    gui::inform(u"Kopirano "_qs + QString::number(copied) + u" stavki."_qs,
                QStringLiteral("Paznja"));
    return copied;
}

bool TInpScanPal::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TInpScanPal::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::prenix
