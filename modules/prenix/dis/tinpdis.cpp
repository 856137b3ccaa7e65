#include "modules/prenix/dis/tinpdis.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "modules/prenix/dis/disconfig.h"
#include "modules/prenix/dis/disformat.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

namespace zpv::prenix {

using namespace sifarnik;

namespace {

const QStringList kHeaders = {
    QStringLiteral("select vd, objekat as mb, broj, dokid, datum, nvred, rabat, osnovica, pdv, pvred, oid"),
    QStringLiteral("from inp_dis"),
    QStringLiteral("where kid=$KLIJENT and vd=$VD and (datum>=$DATUMOD and datum<=$DATUMDO) #OID"),
    QStringLiteral("order by dokid;"),
};

const QStringList kLines = {
    QStringLiteral("select case when a.sifra is null then false else true end as stt,"),
    QStringLiteral("r.rbroj,"),
    QStringLiteral("a.sifra as id, a.orgsifra as art_sif, a.naziv as art_naziv, a.barkod as art_barkod, a.tarifa as "
                   "arttarifa, t.stopa as artstopa,"),
    QStringLiteral("r.sifra as dis_sif, r.naziv as dis_naziv, r.barkod as dis_barkod, r.jm,"),
    QStringLiteral("r.t, r.stopa,"),
    QStringLiteral("r.kol, r.ncena, r.r, r.rabizn, r.osnovica, r.pdv, r.pcena, r.valuta, r.oid"),
    QStringLiteral("from (select dokstav as rbroj, sifra, naziv, barkod, jm, tarifa as t, stopa, kol, ncena, rabprc as "
                   "r, rabizn, ncena-rabizn as osnovica, prenet as pdv, dcena as pcena, valuta, oid"),
    QStringLiteral("from inp_dis_stav"),
    QStringLiteral("where kid=$KLIJENT and dokid=$DOKID #OID) r"),
    QStringLiteral("left outer join (select *"),
    QStringLiteral("from partneri_art_link"),
    QStringLiteral("where art_maska=$MASKA and par_partner=$SIFRA) l on l.par_sifra=r.sifra"),
    QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=l.art_sifra"),
    QStringLiteral("left outer join tarife  t on t.sifra=a.tarifa"),
    QStringLiteral("order by r.rbroj;"),
};

// $1 firm, $2 day.
const QString kDeleteDay = QStringLiteral("delete from inp_dis where kid=$1 and datum=$2::date");

const QString kMoney = QStringLiteral("9,999,999.99");
const QString kPrice = QStringLiteral("999,999.99");

template <void (TInpDis::*run)()> Value method(TInpDis &w, std::span<const Value>)
{
    (w.*run)();
    return Value();
}

const DynTable<TInpDis> &bindings()
{
    static const DynTable<TInpDis> table(
        {{"TCfg", [](const TInpDis &w) { return w.cfg(); }, nullptr},
         {"DsHdr", [](const TInpDis &w) { return Value(ObjectPtr(w.headers()->shared_from_this())); }, nullptr},
         {"DsBdy", [](const TInpDis &w) { return Value(ObjectPtr(w.lines()->shared_from_this())); }, nullptr}},
        {{"Create",
          [](TInpDis &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad", method<&TInpDis::onFormLoad>},
         {"LoadCfg", method<&TInpDis::loadCfg>},
         {"Trazi", method<&TInpDis::trazi>},
         {"Add", method<&TInpDis::add>},
         {"Read",
          [](TInpDis &w, std::span<const Value> a) {
              const auto at = [&a](size_t i) { return i < a.size() ? a[i] : Value(); };
              return Value(w.read(at(1), at(3), at(4)));
          }},
         {"Del", method<&TInpDis::del>},
         {"Dsp", method<&TInpDis::dsp>},
         {"DspCount", method<&TInpDis::dspCount>},
         {"BrwBdyKey",
          [](TInpDis &w, std::span<const Value> a) {
              w.brwBdyKey(keyOf(a));
              return Value();
          }},
         {"LnkUpd", method<&TInpDis::lnkUpd>},
         {"LnkLnk", method<&TInpDis::lnkLnk>},
         {"LnkDel", method<&TInpDis::lnkDel>}});
    return table;
}

} // namespace

TInpDis::TInpDis(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_cfg(TType::newObject())
{
    setClassName(u"TInpDis"_qs);
    setTitle(u"Uvoz DIS Dokumenata"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(false, false);
    setSizeable(false);
    const QString firm = currentFirm();
    const QDate today = QDate::currentDate();
    m_qryHdr = newQuery(kHeaders, {{u"Klijent"_qs, Value(firm)}, {u"Vd"_qs, Value(u"250"_qs)},
                                   {u"DatumOd"_qs, Value(today)}, {u"DatumDo"_qs, Value(today)}});
    m_qryBdy = newQuery(kLines, {{u"Klijent"_qs, Value(firm)}, {u"Maska"_qs, Value(QString())},
                                 {u"Sifra"_qs, Value(QString())}, {u"DokId"_qs, Value(QString())}});
    m_dsHdr = newCursor(m_qryHdr, u"inp_dis"_qs);
    m_dsBdy = newCursor(m_qryBdy, u"inp_dis_stav"_qs);
}

TInpDis::~TInpDis() = default;

void TInpDis::create()
{
    if (m_created)
        return;
    m_created = true;
    auto *filter = gui::named(new gui::TBoxRaised(this, {4, 404}, {784, 40}), "GrpFilter");
    LabelLook caption;
    caption.font = "8.MS Sans Serif";
    caption.align = Qt::AlignRight | Qt::AlignVCenter;
    caption.background = 15;
    gui::named(newLabel(filter, u"Vrsta dokumenta"_qs, {4, 12}, {92, 20}, caption), "LblVd");
    m_lstVd = gui::named(new gui::TArListBox(filter), "LstVd");
    gui::placeChild(m_lstVd, {100, 12}, {180, 20});
    m_lstVd->setDataArray(Value::list(Value::list(u"250 - Racun"_qs, u"250"_qs),
                                      Value::list(u"604 - Otpremnica"_qs, u"604"_qs)));
    m_lstVd->setData(Value(u"250"_qs));
    gui::named(newLabel(filter, u"Period"_qs, {284, 12}, {64, 20}, caption), "LblPeriod");
    m_edtOd = gui::named(new gui::TDate(filter, {352, 12}, {100, 20}), "EdtOd");
    m_edtDo = gui::named(new gui::TDate(filter, {460, 12}, {100, 20}), "EdtDo");
    gui::named(newIcon(filter, 653, {576, 4}, [this] { trazi(); }, {32, 32}), "IcoSearch");

    m_brwHdr = gui::named(newGrid(this, m_dsHdr,
                                  {u"RED"_qs,
                                   {u"vd"_qs, u"mb"_qs, u"broj"_qs, u"datum"_qs, u"nvred"_qs, u"rabat"_qs,
                                    u"osnovica"_qs, u"pdv"_qs, u"pvred"_qs},
                                   {3, 3, 6, Value(), kMoney, kMoney, kMoney, kMoney, kMoney}},
                                  {4, 248}, {744, 152}),
                          "BrwHdr");
    m_brwHdr->itemMarked = block([this](std::span<const Value>) { dsp(); });
    m_brwHdr->create();
    m_brwHdr->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    gui::named(newIcon(this, 663, {756, 368}, [this] { add(); }, {32, 32}, u"DownLoad dokumenata na dan"_qs), "IcoAdd");
    gui::named(newIcon(this, 703, {756, 320}, [this] { del(); }, {32, 32}, u"Brisanje dokumenata na dan"_qs), "IcoDel");
    gui::named(newIcon(this, 651, {756, 272},
                       [this] {
                           inpDisCheck(this, true);
                           loadCfg();
                       },
                       {32, 32}, u"Podesavanje parametara"_qs),
               "IcoCfg");

    m_brwBdy = gui::named(
        newGrid(this, m_dsBdy,
                {u"BLUE"_qs,
                 {u"stt"_qs, u"rbroj"_qs, u"art_sif"_qs, u"art_naziv"_qs, u"art_barkod"_qs, u"dis_sif"_qs,
                  u"dis_naziv"_qs, u"dis_barkod"_qs, u"jm"_qs, u"t"_qs, u"stopa"_qs, u"kol"_qs, u"ncena"_qs, u"r"_qs,
                  u"rabizn"_qs, u"osnovica"_qs, u"pdv"_qs, u"pcena"_qs},
                 {Value(), Value(u"99999"_qs), 6, 30, 13, 6, 30, 13, 3, Value(u"9"_qs), Value(u"99"_qs),
                  Value(u"9,999.999"_qs), kPrice, Value(u"99.9999"_qs), kPrice, kPrice, kPrice, kPrice}},
                {4, 4}, {744, 240}),
        "BrwBdy");
    m_brwBdy->keyBoard = block([this](std::span<const Value> a) { brwBdyKey(keyOf(a)); });
    m_brwBdy->create();

    gui::named(newIcon(this, 702, {756, 212}, [this] { lnkUpd(); }, {32, 32}, u"Povezi artikla"_qs), "IcoLnkUpd");
    gui::named(newIcon(this, 655, {756, 164}, [this] { lnkLnk(); }, {32, 32},
                       u"Auto povezivanje artikala po barkodu"_qs),
               "IcoLnkLnk");
    gui::named(newIcon(this, 703, {756, 116}, [this] { lnkDel(); }, {32, 32}, u"Ukloni povezani artikla"_qs),
               "IcoLnkDel");
    LabelLook count;
    count.align = Qt::AlignRight | Qt::AlignVCenter;
    count.foreground = 2;
    m_infOk = gui::named(newLabel(this, QString(), {752, 80}, {36, 20}, count), "InfOk");
    count.foreground = 3;
    m_infErr = gui::named(newLabel(this, QString(), {752, 56}, {36, 20}, count), "InfErr");
    onFormLoad();
}

void TInpDis::onFormLoad()
{
    // The browser keeps no columns standing while the list scrolls sideways: the line list
    // scrolls whole (see modules/prenix/README.md).
    m_lstVd->setData(Value(u"250"_qs));
    m_edtOd->setData(Value(QDate::currentDate()));
    m_edtDo->setData(Value(QDate::currentDate()));
    loadCfg();
}

void TInpDis::loadCfg()
{
    loadDisCfg(m_cfg, currentFirm());
}

void TInpDis::trazi()
{
    setQueryParam(m_qryHdr, u"Vd", m_lstVd->getData());
    setQueryParam(m_qryHdr, u"DatumOd", m_edtOd->getData());
    setQueryParam(m_qryHdr, u"DatumDo", m_edtDo->getData());
    m_dsHdr->refresh();
    m_brwHdr->refreshAll();
    dsp();
}

void TInpDis::dsp()
{
    const TType *cfg = TType::from(m_cfg);
    setQueryParam(m_qryBdy, u"Maska", Value(cfg->get(u"Maska").text()));
    setQueryParam(m_qryBdy, u"Sifra", Value(cfg->get(u"Sifra").text()));
    const bool any = m_dsHdr->rowCount() > 0 && !m_dsHdr->eof();
    setQueryParam(m_qryBdy, u"DokId", Value(any ? m_dsHdr->get(Value(u"dokid"_qs)).text() : QString()));
    m_dsBdy->refresh();
    if (m_brwBdy)
        m_brwBdy->refreshAll();
    dspCount();
}

void TInpDis::dspCount()
{
    int linked = 0, unlinked = 0;
    const int stt = m_dsBdy->colPos(u"stt"_qs);
    for (int row = 1; row <= m_dsBdy->rowCount(); ++row)
        ++(m_dsBdy->cell(row, stt).logical() ? linked : unlinked);
    m_infOk->setText(QString::number(linked));
    m_infErr->setText(QString::number(unlinked));
}

void TInpDis::del()
{
    if (m_dsHdr->rowCount() == 0)
        return;
    const QDate day = m_dsHdr->get(Value(u"datum"_qs)).date();
    if (m_dsHdr->get(Value(u"vd"_qs)).text() == u"250") {
        if (!gui::ask(u"Obrisati dokumenta na dan "_qs + day.toString(u"dd.MM.yyyy"_qs) + u" ?"_qs,
                      QStringLiteral("Paznja"), this))
            return;
        if (!shownQuery(nullptr, kDeleteDay, {currentFirm(), boundText(Value(day))},
                        u"Operacija brisanja dokumenata nije uspela."_qs))
            return;
        m_dsHdr->refresh();
    } else {
        if (!gui::ask(u"Obrisati dokument "_qs + m_dsHdr->get(Value(u"vd"_qs)).text() + u'.' +
                          m_dsHdr->get(Value(u"mb"_qs)).text() + u'.' +
                          m_dsHdr->get(Value(u"broj"_qs)).text() + u" ?"_qs,
                      QStringLiteral("Paznja"), this))
            return;
        if (!m_dsHdr->remove())
            return;
    }
    m_brwHdr->refreshAll();
    dsp();
}

void TInpDis::brwBdyKey(int key)
{
    if (key == gui::key::Enter || key == gui::key::Insert)
        lnkUpd();
    else if (key == gui::key::Delete)
        lnkDel();
}

QString TInpDis::lineText(const char *column) const
{
    const Value v = m_dsBdy->get(Value(QString::fromLatin1(column)));
    return v.isText() ? v.text() : QString();
}

bool TInpDis::getMember(QStringView name, Value &out) const
{
    for (const auto &[n, q] : {std::pair{u"QryHdr", &m_qryHdr}, {u"QryBdy", &m_qryBdy}}) {
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0) {
            out = *q;
            return true;
        }
    }
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

int TInpDis::read(const Value &content, const Value &handle, const Value &values)
{
    const Value &element = content.isText() && !content.text().trimmed().isEmpty() ? content : handle;
    const Result<DisLine> line = readRacunElement(element.text().toUtf8());
    if (!line || !values.isArray())
        return 0;
    // The row in the staging table's column order.
    values.arrayPtr()->push_back(Value::array(
        {Value(line->dokid), Value(line->datum), Value(line->sifra), Value(line->naziv), Value(line->barkod),
         Value(line->jm), Value(line->tarifa), Value(line->stopa), Value(line->kol), Value(line->ncena),
         Value(line->rabprc), Value(line->rabizn), Value(line->prenet), Value(line->dcena), Value(line->valuta)}));
    return 0;
}

bool TInpDis::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::prenix
