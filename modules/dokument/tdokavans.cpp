// The advance application window: the partner's open advances, the amounts applied to this
// invoice, and the rebuilding of the invoice's advance document.
#include "modules/dokument/tdokavans.h"

#include "modules/dokument/doksidecontrols.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/elements.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "db/transaction.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/teditnumber.h"
#include "gui2/tdialogedit.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"
#include "gui/message.h"
#include "modules/sifarnik/formkit.h"

#include <QLabel>
#include <QPushButton>

namespace zpv::dokument {

namespace {

// The open advances of the partner in the invoice's direction. Uses by this invoice are
// joined on year and id, as the uses by other invoices are.
const QStringList kAdvances = {
    QStringLiteral("select false as sel, a.godina, a.dokid, substr(a.dokid,7,6)::char(6) as racun,"),
    QStringLiteral(" a.rac_datum as datum, a.iznos as av_izn, coalesce(i.iznos,0) as av_isk,"),
    QStringLiteral(" a.iznos-coalesce(i.iznos,0) as av_ost, coalesce(d.iznos,0) as iznos,"),
    QStringLiteral(" coalesce(d.iznos,0) as original"),
    QStringLiteral("from (select godina, dokid, rac_broj, rac_datum, sum(izn_av) as iznos from avans"),
    QStringLiteral(" where klijent=$KLIJENT and partner=$PARTNER and tip=$TIP and vrsta='R'"),
    QStringLiteral(" group by godina, dokid, rac_broj, rac_datum) a"),
    QStringLiteral("left outer join (select godina, dokid, sum(izn_ko) as iznos from avans"),
    QStringLiteral(" where klijent=$KLIJENT and partner=$PARTNER and tip=$TIP and vrsta='I'"),
    QStringLiteral(" and (lnk_godina||lnk_dokid)<>($GODINA||$DOKID)"),
    QStringLiteral(" group by godina, dokid) i on i.godina=a.godina and i.dokid=a.dokid"),
    QStringLiteral("left outer join (select godina, dokid, sum(izn_ko) as iznos from avans"),
    QStringLiteral(" where klijent=$KLIJENT and partner=$PARTNER and tip=$TIP and vrsta='I'"),
    QStringLiteral(" and (lnk_godina||lnk_dokid)=($GODINA||$DOKID)"),
    QStringLiteral(" group by godina, dokid) d on d.godina=a.godina and d.dokid=a.dokid"),
    QStringLiteral("where a.iznos-coalesce(i.iznos,0)>0"),
    QStringLiteral("order by a.godina, a.dokid;"),
};

const QStringList kDeleteDocument = {
    QStringLiteral("delete from dokument where kid=$1 and lnk_dokid=$2"),
    QStringLiteral(
        " and vd=(case $3::text when 'U' then '126' when 'I' then '226' else '***' end);"),
};

const QStringList kDeleteUses = {
    QStringLiteral("delete from avans where klijent=$1 and lnk_godina=$2 and lnk_dokid=$3;"),
};

const QStringList kNewDocument = {
    QStringLiteral(
        "insert into dokument (kid, objekat, vd, datum, oj, vid, dok_tip, dok_zona, dok_obv,"),
    QStringLiteral(" dok_vrsta, dok_osnov, dok_klasa, konto, entitet, sifra, rac_broj, rac_datum, "
                   "rac_valuta,"),
    QStringLiteral(" otp_datum, placanje, prevoz, valuta, lnk_dokid)"),
    QStringLiteral("select d.kid, coalesce(nullif(d.oj,''),'000'), v.sifra, d.datum, d.oj, v.vid, "
                   "v.tip, '0',"),
    QStringLiteral(" k.pdv_obv, v.vrsta, v.osnov, v.klasa,"),
    QStringLiteral(" (select m.konto from ktomodel m where m.entitet=v.entitet and m.tip=v.tip and "
                   "m.zona='0'"),
    QStringLiteral(
        "  and m.vrsta=v.vrsta), v.entitet, d.sifra, '', d.rac_datum, d.rac_datum, d.rac_datum,"),
    QStringLiteral(" v.placanje, v.prevoz, v.valuta, d.dokid"),
    QStringLiteral("from dokument d"),
    QStringLiteral("left outer join klijenti k on k.sifra=d.kid"),
    QStringLiteral("left outer join vd_vid v on v.sifra=(case d.dok_tip when 'U' then '126' when "
                   "'I' then '226'"),
    QStringLiteral(" else '' end) and v.vid='0'"),
    QStringLiteral("where d.kid=$1 and d.dokid=$2"),
    QStringLiteral("returning dokid;"),
};

const QStringList kSplit = {
    QStringLiteral("select sum(case when tarifa in (0,4,5,9) then izn_av else 0 end) as nkb,"),
    QStringLiteral(" sum(case when tarifa in (1,6) then izn_av else 0 end) as nkv,"),
    QStringLiteral(
        " sum(case when tarifa in (2,7) then izn_av else 0 end) as nkn, sum(izn_av) as iznos"),
    QStringLiteral("from avans"),
    QStringLiteral("where klijent=$1 and partner=$2 and tip=$3 and vrsta='R'"),
    QStringLiteral(" and godina=$4 and dokid=$5;"),
};

const QStringList kUse = {
    QStringLiteral(
        "insert into avans (klijent, partner, tip, vrsta, godina, dokid, tarifa, lnk_godina,"),
    QStringLiteral(" lnk_dokid, lnk_avans, rac_broj, rac_datum, izn_ko)"),
    QStringLiteral("values ($1, $2, $3, 'I', $4, $5, $6::integer, $7,"),
    QStringLiteral(" $8, $9, $10, nullif($11, '')::date, $12::numeric);"),
};

// One line per tariff; the rate is the tariff's on the advance document's date.
const QStringList kLines = {
    QStringLiteral(
        "insert into fpromet (kid, dokid, datum, tip, vd, rac_broj, rac_poziv, rac_datum,"),
    QStringLiteral(
        " rac_valuta, konto, entitet, sifra, tarifa, stopa, osnovica, pdv, priznat, dug)"),
    QStringLiteral(
        "select d.kid, d.dokid, d.datum, d.dok_tip, d.vd, d.rac_broj, d.rac_poziv, d.rac_datum,"),
    QStringLiteral(" d.rac_valuta, d.konto, 'F', a.tarifa::text, a.tarifa, t.stopa,"),
    QStringLiteral(" -a.iznos*100/(100+t.stopa), -a.iznos*t.stopa/(100+t.stopa),"),
    QStringLiteral(" -a.iznos*t.stopa/(100+t.stopa), -a.iznos"),
    QStringLiteral("from (select tarifa, sum(izn_ko) as iznos from avans"),
    QStringLiteral(" where klijent=$1 and vrsta='I' and lnk_godina=$2 and lnk_dokid=$3"),
    QStringLiteral(" group by tarifa) a"),
    QStringLiteral("join dokument d on d.kid=$1 and d.dokid=$4"),
    QStringLiteral("cross join lateral (select coalesce((select s.stopa from tarstopa(a.tarifa,"),
    QStringLiteral(" d.datum::text) s), 0) as stopa) t"),
    QStringLiteral("order by a.tarifa;"),
};

const QString kPicture = QStringLiteral("999,999,999.99");

} // namespace

TDokAvans::TDokAvans(QWidget *owner)
    : gui::TDialog(owner, QPoint(140, 150), QSize(760, 420))
    , m_inpParam(TType::newObject())
    , m_qry(TQuery::newObject())
{
    setClassName(QStringLiteral("TDokAvans"));
    setTitle(QStringLiteral("Avansno iskorišćenje"));
    setFont(gui::platformFont(u"8.Arial"));
    TQuery &q = *TQuery::from(m_qry);
    q.setQuery(sifarnik::templateText(kAdvances));
    q.setParam(u"Klijent", sifarnik::currentFirm());
    q.setParam(u"Godina", businessYear());
    q.setParam(u"Partner", QString());
    q.setParam(u"Tip", QString());
    q.setParam(u"DokId", QString());
    m_ds = TPgTable::create(nullptr, m_qry);
    addMember(QStringLiteral("InpParam"), m_inpParam);
    addMember(QStringLiteral("Qry"), m_qry);
    addMember(QStringLiteral("Ds"), Value(ObjectPtr(m_ds)));
}

TDokAvans::~TDokAvans() = default;

TType &TDokAvans::inpParam() const { return *TType::from(m_inpParam); }

void TDokAvans::create()
{
    m_brw = new TDsBrowse(this);
    gui::setMemberName(m_brw, QStringLiteral("Brw"));
    gui::placeChild(m_brw, QPoint(4, 60), QSize(736, 316));
    m_brw->fntSize = 10;
    m_brw->footter = true;
    m_brw->sizeCols = false;
    m_brw->colorSchema = QStringLiteral("GRAY");
    m_brw->dataSet = Value(ObjectPtr(m_ds));
    m_brw->colNames = {QStringLiteral("sel"), QStringLiteral("racun"), QStringLiteral("datum"),
                       QStringLiteral("av_izn"), QStringLiteral("av_isk"), QStringLiteral("av_ost"),
                       QStringLiteral("iznos")};
    m_brw->colPictures = Value::list(Value(), Value(6.0), Value(), Value(kPicture), Value(kPicture),
                                     Value(kPicture), Value(kPicture));
    m_brw->itemSelected = makeBlock([this](std::span<const Value>) {
        edit();
        return Value();
    });
    m_brw->create();
    m_brw->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_btnOk = new Element<QPushButton>(QStringLiteral("XbpPushButton"), this);
    gui::setMemberName(m_btnOk, QStringLiteral("BtnOk"));
    m_btnOk->setText(QStringLiteral("Primeni na račun"));
    m_btnOk->setFont(gui::platformFont(u"10.MS Sans Serif Bold"));
    gui::placeChild(m_btnOk, QPoint(4, 30), QSize(736, 26));
    connect(m_btnOk, &QPushButton::clicked, this, [this] { primeni(); });

    sideCaption(this, QStringLiteral("Iznos račua 1)"), {4, 4}, {128, 20});
    m_infRacun = sideFigure(this, QStringLiteral("InfRacun"), {136, 4}, {112, 20});
    sideCaption(this, QStringLiteral("Ukupan avans 2)"), {252, 4}, {128, 20});
    m_infAvans = sideFigure(this, QStringLiteral("InfAvans"), {384, 4}, {112, 20});
    sideCaption(this, QStringLiteral("Za uplatu 1-2 3)"), {500, 4}, {128, 20});
    m_infOstatak = sideFigure(this, QStringLiteral("InfOstatak"), {632, 4}, {108, 20});
    addMember(QStringLiteral("Brw"), objectValue(m_brw));
    addMember(QStringLiteral("BtnOk"), objectValue(m_btnOk));
    addMember(QStringLiteral("InfRacun"), objectValue(m_infRacun));
    addMember(QStringLiteral("InfAvans"), objectValue(m_infAvans));
    addMember(QStringLiteral("InfOstatak"), objectValue(m_infOstatak));
    onFormLoad();
}

void TDokAvans::onFormLoad()
{
    TQuery &q = *TQuery::from(m_qry);
    q.setParam(u"Partner", inpParam().get(u"Partner"));
    q.setParam(u"DokId", inpParam().get(u"DokId"));
    q.setParam(u"Tip", inpParam().get(u"Tip"));
    m_ds->refresh();
    suma();
}

void TDokAvans::suma()
{
    const int at = m_ds->recNo();
    double izn = 0, isk = 0, ost = 0, applied = 0;
    for (int r = 1; r <= m_ds->rowCount(); ++r) {
        m_ds->goTo(r);
        const double iznos = m_ds->get(Value(QStringLiteral("iznos"))).number();
        m_ds->set(QStringLiteral("sel"), Value(iznos > 0));
        izn += m_ds->get(Value(QStringLiteral("av_izn"))).number();
        isk += m_ds->get(Value(QStringLiteral("av_isk"))).number();
        ost += m_ds->get(Value(QStringLiteral("av_ost"))).number();
        applied += iznos;
    }
    if (m_ds->rowCount() > 0)
        m_ds->goTo(at);
    if (m_brw) {
        m_brw->refreshAll();
        m_brw->setCaption(QStringLiteral("F"), QStringLiteral("av_izn"), Value(roundMoney(izn)));
        m_brw->setCaption(QStringLiteral("F"), QStringLiteral("av_isk"), Value(roundMoney(isk)));
        m_brw->setCaption(QStringLiteral("F"), QStringLiteral("av_ost"), Value(roundMoney(ost)));
        m_brw->setCaption(QStringLiteral("F"), QStringLiteral("iznos"), Value(roundMoney(applied)));
    }
    const double racun = inpParam().get(u"Iznos").number();
    m_cargo = roundMoney(racun - applied);
    if (m_infRacun) {
        m_infRacun->setData(Value(racun), Value());
        m_infAvans->setData(Value(roundMoney(applied)), Value());
        m_infOstatak->setData(Value(m_cargo), Value());
    }
}

void TDokAvans::edit()
{
    if (m_ds->rowCount() == 0)
        return;
    const double current = m_ds->get(Value(QStringLiteral("iznos"))).number();
    const double remainder = m_ds->get(Value(QStringLiteral("av_ost"))).number();
    modina2::TDialogEdit dlg(this);
    dlg.setTitle(QStringLiteral("Avansni iznos"));
    QPalette pal = dlg.panel()->palette();
    pal.setColor(QPalette::Window, QColor(190, 190, 255));
    dlg.setPalette(pal);
    dlg.setAutoFillBackground(true);
    // Marks the field only; OK still closes the dialog and the checks below decide.
    const Value valid = makeBlock([remainder](std::span<const Value> a) {
        const double v = a.empty() ? 0 : zpv::callMethod(a[0], u"GetData").number();
        return Value(v >= 0 && v <= remainder);
    });
    dlg.addCtrl(ValueList{Value(QStringLiteral("numIznos")), Value(current), Value(),
                          Value(QStringLiteral("Iznos")), Value(), Value(), Value(kPicture), valid});
    dlg.create();
    centerOn(&dlg, this);
    const bool ok = dlg.showModal();
    Value typed;
    dlg.getMember(u"numIznos", typed);
    if (!ok)
        return;
    const double amount = typed.number();
    if (roundMoney(amount) >= 0 && roundMoney(amount) <= roundMoney(remainder)
        && roundMoney(m_cargo + current - amount) >= 0) {
        m_ds->set(QStringLiteral("iznos"), Value(amount));
        suma();
        return;
    }
    gui::warning(QStringLiteral("Iznos uključenih avansa mora biti:\r\n"
                                "1) Manji ili jednak neiskorišćenom iznosu avansnog računa, i\r\n"
                                "2) Ukupan iznos uključenih avansa manji ili jednak iznosu računa"),
                 QStringLiteral("Upozorenje"), this);
}

// The old advance document and use rows go and the new ones come in one transaction: a step
// the server refuses leaves the invoice's advances as they were.
Result<void> TDokAvans::store()
{
    const TType &inp = inpParam();
    const Value klijent = sifarnik::currentFirm();
    const Value godina = businessYear();
    const Value dokId = inp.get(u"DokId");
    const Value tip = inp.get(u"Tip");
    return writeTogether([&](Transaction &tx) -> Result<void> {
        const auto run = [&tx](const QStringList &lines,
                               const QStringList &params) -> Result<ResultPtr> {
            return tx.exec(sifarnik::templateText(lines), params);
        };
        if (auto r = run(kDeleteDocument, {boundText(klijent), boundText(dokId), boundText(tip)});
            !r)
            return r.error();
        if (auto r = run(kDeleteUses, {boundText(klijent), boundText(godina), boundText(dokId)});
            !r)
            return r.error();
        bool any = false;
        for (int r = 1; r <= m_ds->rowCount(); ++r)
            any = any || m_ds->cell(r, m_ds->colPos(QStringLiteral("iznos"))).number() > 0;
        if (!any)
            return {};

        const auto made = run(kNewDocument, {boundText(klijent), boundText(dokId)});
        if (!made)
            return made.error();
        const QString avans =
            (*made)->rows() > 0 ? (*made)->cell(0, 0).text().trimmed() : QString();
        if (avans.isEmpty())
            return Error{QStringLiteral("Avansni dokument nije napravljen."), {}, {}};

        const bool payer = member(globalVariable(u"SysKli"), u"Pdv_Obv").text().trimmed() == u"D";
        for (int r = 1; r <= m_ds->rowCount(); ++r) {
            m_ds->goTo(r);
            const double iznos = m_ds->get(Value(QStringLiteral("iznos"))).number();
            if (iznos <= 0)
                continue;
            const Value advGodina = m_ds->get(Value(QStringLiteral("godina")));
            const Value advDokId = m_ds->get(Value(QStringLiteral("dokid")));
            QList<std::pair<int, double>> parts;
            if (payer) {
                const auto split =
                    run(kSplit, {boundText(klijent), boundText(inp.get(u"Partner")), boundText(tip),
                                 boundText(advGodina), boundText(advDokId)});
                if (!split)
                    return split.error();
                const TResult &s = **split;
                // The shares add up to the amount to the cent.
                std::vector<double> weights;
                weights.reserve(3);
                for (int g = 0; g < 3; ++g)
                    weights.push_back(s.rows() > 0 ? s.cell(0, g).number() : 0);
                const std::vector<double> shares = splitMoney(iznos, weights);
                for (int g = 0; g < 3; ++g) {
                    if (weights[size_t(g)] > 0)
                        parts << std::pair{g, shares[size_t(g)]};
                }
                // An advance with nothing in the VAT groups would lose the amount without a word.
                if (parts.isEmpty())
                    return Error{QStringLiteral("Avansni račun ") + advDokId.text().trimmed() +
                                     QStringLiteral(" nema iznos po tarifama PDV-a."),
                                 {},
                                 {}};
            } else {
                parts << std::pair{4, roundMoney(iznos)};
            }
            for (const auto &[tarifa, amount] : parts) {
                if (auto w = run(kUse, {boundText(klijent), boundText(inp.get(u"Partner")),
                                        boundText(tip), boundText(advGodina), boundText(advDokId),
                                        QString::number(tarifa), boundText(godina),
                                        boundText(dokId), avans, boundText(inp.get(u"Racun")),
                                        boundText(inp.get(u"Datum")), formatNumber(amount)});
                    !w)
                    return w.error();
            }
        }
        if (auto w = run(kLines, {boundText(klijent), boundText(godina), boundText(dokId), avans});
            !w)
            return w.error();
        return {};
    });
}

void TDokAvans::primeni()
{
    bool changed = false;
    const int iznos = m_ds->colPos(QStringLiteral("iznos"));
    const int original = m_ds->colPos(QStringLiteral("original"));
    for (int r = 1; r <= m_ds->rowCount() && !changed; ++r)
        changed = roundMoney(m_ds->cell(r, iznos).number()) != roundMoney(m_ds->cell(r, original).number());
    if (changed) {
        const Result<void> stored = store();
        // The box comes after the transaction has ended; the window stays open with the amounts.
        if (!stored.ok()) {
            showDbError(this, stored.error());
            return;
        }
    }
    setModalResult(Value(1));
}

bool TDokAvans::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    if (sameName(name, u"Create")) {
        create();
        result = objectValue(this);
    } else if (sameName(name, u"OnFormLoad"))
        onFormLoad();
    else if (sameName(name, u"Suma"))
        suma();
    else if (sameName(name, u"Edit"))
        edit();
    else if (sameName(name, u"Primeni"))
        primeni();
    else
        return gui::TDialog::callMethod(name, args, result);
    return true;
}

} // namespace zpv::dokument

using namespace zpv;

ZPV_FUNCTION(TDOKAVANS)
{
    result = gui::windowClass<dokument::TDokAvans>("TDokAvans", {.ownership = Ownership::Borrowed});
}
