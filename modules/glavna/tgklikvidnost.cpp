#include "modules/glavna/tgklikvidnost.h"
#include "gui/message.h"
#include "modules/glavna/upiti.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "modules/glavna/gkwindow.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "modules/sifarnik/yeardate.h"

namespace zpv::glavna {

using namespace sifarnik;

namespace {

const QStringList kPre = {
    QStringLiteral("select 11 as id, 'Kupci i Dobavljaci'::char(25) as naziv, sum(case konto when $KUPCI then dug-pot else 0 end) as priliv, sum(case konto when $DOBAVLJACI then pot-dug else 0 end) as odliv, 0 as saldo, 0 as ind"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT and konto in ($KUPCI,$DOBAVLJACI) and rac_valuta<$DATUM"),
    QStringLiteral("union"),
    QStringLiteral("select 12 as id, 'Ostale obaveze'::char(25) as naziv, 0 as priliv, sum(pot-dug) as odliv, 0 as saldo, 0 as ind"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT and substr(konto,1,1)='4' and konto<>$DOBAVLJACI  and rac_valuta<$DATUM"),
};

const QStringList kTek = {
    QStringLiteral("select 21 as id, 'Tekuci racuni'::char(25) as naziv, sum(dug-pot) as priliv, 0 "
                   "as odliv, 0 as saldo, 0 as ind"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT and konto='24100' and rac_valuta<=$DATUM"),
    QStringLiteral("union"),
    QStringLiteral("select 22 as id, 'Blagajne'::char(25) as naziv, sum(dug-pot) as priliv, 0 as "
                   "odliv, 0 as saldo, 0 as ind"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT and konto='24300' and rac_valuta<=$DATUM"),
    QStringLiteral("union"),
    QStringLiteral("select 23 as id, 'Kupci i Dobavljaci'::char(25) as naziv, sum(case konto when "
                   "$KUPCI then dug-pot else 0 end) as priliv, sum(case konto when $DOBAVLJACI "
                   "then pot-dug else 0 end) as odliv, 0 as saldo, 0 as ind"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT and konto in ($KUPCI,$DOBAVLJACI) and rac_valuta=$DATUM"),
    // the other liabilities due on the day: the earlier list takes only those due before it
    QStringLiteral("union"),
    QStringLiteral("select 24 as id, 'Ostale obaveze'::char(25) as naziv, 0 as priliv, "
                   "sum(pot-dug) as odliv, 0 as saldo, 0 as ind"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT and substr(konto,1,1)='4' and konto<>$DOBAVLJACI  and "
                   "rac_valuta=$DATUM"),
};

const QStringList kUku = {
    QStringLiteral("select 31 as id, 'Zbir (1+2)'::char(25) as naziv, 0 as priliv, 0 as odliv, 0 as saldo, 0 as ind;"),
};

const QString kAmount = QStringLiteral("999,999,999,999.99");

QString modelAccount(const char *tip)
{
    const Result<Value> v =
        shownValue(nullptr,
                   QStringLiteral("select konto from ktomodel where entitet='P' and tip=$1 "
                                  "and zona='0' and vrsta='R'"),
                   {QString::fromLatin1(tip)});
    return v && v.value().isText() ? v.value().text() : QString();
}

} // namespace

QString customersAccount()
{
    return modelAccount("I");
}

QString suppliersAccount()
{
    return modelAccount("U");
}

TGkLikvidnost::TGkLikvidnost(QWidget *owner)
    : gui::TDialog(owner, {275, 134}, {740, 480})
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TGkLikvidnost"));
    setTitle(QStringLiteral("Izvestaj likvidnosti na dan"));
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, false);
    m_kupci = customersAccount();
    m_dobavljaci = suppliersAccount();
    const Params params = {{QStringLiteral("Klijent"), Value("")},
                           {QStringLiteral("Kupci"), Value(m_kupci)},
                           {QStringLiteral("Dobavljaci"), Value(m_dobavljaci)},
                           {QStringLiteral("Datum"), Value(sifarnik::dayInYear())}};
    m_qryPre = newQuery(kPre, params);
    m_qryTek = newQuery(kTek, params);
    m_qryUku = newQuery(kUku);
    m_dsPre = newCursor(m_qryPre);
    m_dsTek = newCursor(m_qryTek);
    m_dsUku = newCursor(m_qryUku);
}

TGkLikvidnost::~TGkLikvidnost() = default;

void TGkLikvidnost::create()
{
    if (m_created)
        return;
    m_created = true;
    const int width = this->width() - 8;
    int top = height() - 4;
    auto *grp = gui::named(new gui::TBoxRaised(this, {4, top - 36}, {width, 36}), "GrpFilter");
    top -= 36;
    gui::named(newLabel(grp, QStringLiteral("Na dan"), {8, 8}, {60, 20},
                        {"8.MS Sans Serif Bold", gui::clr::White, -1, Qt::AlignRight | Qt::AlignVCenter}),
               "LblDan");
    m_edtDan = gui::named(new gui::TDate(grp, {72, 8}, {100, 20}), "EdtDan");
    gui::named(newIcon(grp, 653, {180, 6}, [this] { trazi(); }, {24, 24}), "IcoSearch");
    const LabelLook band{"8.MS Sans Serif Bold", gui::clr::DarkGray, gui::clr::Background,
                         Qt::AlignLeft | Qt::AlignVCenter};
    auto list = [&](const char *caption, const char *lbl, const char *brw, const std::shared_ptr<TPgTable> &ds,
                    int height, bool footer) {
        gui::named(newLabel(this, QString::fromLatin1(caption), {4, top - 20}, {width, 20}, band), lbl);
        top -= 20;
        TDsBrowse *grid = gui::named(newGrid(this, ds,
                                             {QStringLiteral("GRAY"), {"id", "naziv", "priliv", "odliv", "saldo", "ind"},
                                              {"99", 25, kAmount, kAmount, kAmount, "99999"}},
                                             {4, top - height}, {width, height}), brw);
        top -= height;
        grid->footter = footer;
        grid->create();
        return grid;
    };
    m_brwPre = list("1) Prethodni promet", "LblPre", "BrwPre", m_dsPre, 120, true);
    m_brwTek = list("2) Dnevni promet", "LblTek", "BrwTek", m_dsTek, 160, true);
    m_brwUku = list("3) Ukupno", "LblUku", "BrwUku", m_dsUku, 52, false);
    onFormLoad();
}

void TGkLikvidnost::onFormLoad()
{
    m_edtDan->setData(sifarnik::dayInYear());
}

std::pair<qint64, qint64> TGkLikvidnost::balance(TPgTable &ds, TDsBrowse *grid, const QString &label)
{
    qint64 in = 0, out = 0;
    const int cIn = ds.colPos(QStringLiteral("priliv")), cOut = ds.colPos(QStringLiteral("odliv"));
    const int cSaldo = ds.colPos(QStringLiteral("saldo"));
    for (int row = 1; row <= ds.rowCount(); ++row) {
        const qint64 p = cents(ds.cell(row, cIn)), o = cents(ds.cell(row, cOut));
        in += p;
        out += o;
        ds.setCell(row, cSaldo, fromCents(p - o));
    }
    ds.goTop();
    grid->setCaption(QStringLiteral("F"), QStringLiteral("naziv"), label);
    grid->setCaption(QStringLiteral("F"), QStringLiteral("priliv"), fromCents(in));
    grid->setCaption(QStringLiteral("F"), QStringLiteral("odliv"), fromCents(out));
    grid->setCaption(QStringLiteral("F"), QStringLiteral("saldo"), fromCents(in - out));
    grid->refreshAll();
    return {in, out};
}

void TGkLikvidnost::trazi()
{
    // Without the accounts of the posting model the report would count nothing on that side,
    // or count the suppliers among the other liabilities: the user is told.
    if (m_kupci.trimmed().isEmpty() || m_dobavljaci.trimmed().isEmpty())
        gui::warning(QStringLiteral("Model kontiranja nema konto %1 (entitet P, zona 0, vrsta R).")
                         .arg(m_kupci.trimmed().isEmpty() ? QStringLiteral("kupaca")
                                                          : QStringLiteral("dobavljača")));
    const Value firm(currentFirm());
    for (const Value &q : {m_qryPre, m_qryTek}) {
        setQueryParam(q, u"Klijent", firm);
        setQueryParam(q, u"Datum", m_edtDan->getData());
    }
    m_dsPre->refresh();
    const auto [p1, o1] = balance(*m_dsPre, m_brwPre, QStringLiteral("Zbir (11+12)"));
    m_dsTek->refresh();
    const auto [p2, o2] = balance(*m_dsTek, m_brwTek, QStringLiteral("Zbir (21+22+23+24)"));
    if (m_dsUku->rowCount() > 0) {
        m_dsUku->goTop();
        m_dsUku->set(QStringLiteral("priliv"), fromCents(p1 + p2));
        m_dsUku->set(QStringLiteral("odliv"), fromCents(o1 + o2));
        m_dsUku->set(QStringLiteral("saldo"), fromCents((p1 + p2) - (o1 + o2)));
    }
    m_brwUku->refreshAll();
}

bool TGkLikvidnost::getMember(QStringView name, Value &out) const
{
    static const DynTable<TGkLikvidnost> members(
        {{"QryPre", [](const TGkLikvidnost &w) { return w.m_qryPre; }, nullptr},
         {"DsPre", [](const TGkLikvidnost &w) { return Value(ObjectPtr(w.m_dsPre)); }, nullptr},
         {"QryTek", [](const TGkLikvidnost &w) { return w.m_qryTek; }, nullptr},
         {"DsTek", [](const TGkLikvidnost &w) { return Value(ObjectPtr(w.m_dsTek)); }, nullptr},
         {"QryUku", [](const TGkLikvidnost &w) { return w.m_qryUku; }, nullptr},
         {"DsUku", [](const TGkLikvidnost &w) { return Value(ObjectPtr(w.m_dsUku)); }, nullptr}},
        {});
    return members.get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TGkLikvidnost::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const DynTable<TGkLikvidnost> methods({}, {{"Create", gui::createCall<TGkLikvidnost>},
                                                      {"OnFormLoad", dynCall<&TGkLikvidnost::onFormLoad>},
                                                      {"Trazi", dynCall<&TGkLikvidnost::trazi>}});
    return methods.call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

QString liquidityBeforeQuery()
{
    return kPre.join(u"\r\n") + u"\r\n";
}

QString liquidityDayQuery()
{
    return kTek.join(u"\r\n") + u"\r\n";
}

} // namespace zpv::glavna
