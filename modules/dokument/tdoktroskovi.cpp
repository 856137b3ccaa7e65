// The dependent costs window: the cost documents of the document's numbering place, ticked in
// memory, and their attachment to the document together with the distribution of their total.
#include "modules/dokument/tdoktroskovi.h"

#include "gui/message.h"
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
#include "gui/frames.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/teditnumber.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"
#include "modules/sifarnik/formkit.h"

#include <QPushButton>

namespace zpv::dokument {

namespace {

// Cost documents numbered in the document's place, or in the firm's ("000") as the installed
// cost kinds are; one row per cost document with the total of its 13090 debits.
const QStringList kList = {
    QStringLiteral("select (d.lnk_dokid=$DOKID) as sel, (d.objekat||'.'||d.vd||'.'||d.broj)::char(14) as broj,"),
    QStringLiteral(" d.dokid, p.naziv as partner, d.rac_broj as racun, coalesce(g.dug,0)::numeric(15,2) as iznos,"),
    QStringLiteral(" (d.lnk_dokid=$DOKID) as vezan"),
    QStringLiteral("from dokument d"),
    QStringLiteral("left outer join partneri p on d.entitet='P' and p.sifra=d.sifra"),
    QStringLiteral("left outer join lateral (select sum(k.dug) as dug from gknjiga k"),
    QStringLiteral(" where k.kid=d.kid and k.dokid=d.dokid and k.konto='13090') g on true"),
    QStringLiteral("where d.kid=$KLIJENT and d.objekat in ($OBJEKAT,'000')"),
    QStringLiteral(" and d.vd in ('130','131','132','133','134') and (d.lnk_dokid=$DOKID or d.lnk_dokid='')"),
    QStringLiteral("order by d.rac_datum, d.dokid;"),
};

// The link is written only while the cost document is still free or this document's, so one
// another workstation attached meanwhile is not taken over.
const QStringList kLink = {
    QStringLiteral("update dokument set lnk_dokid=$1"),
    QStringLiteral("where kid=$2 and dokid=$3 and lnk_dokid in ('',$4) returning dokid;"),
};

const QString kPicture = QStringLiteral("999,999,999.99");

struct Figure
{
    const char16_t *param;
    const char *name;
    const char *caption;
    int column;
    int row;
};
const Figure kFigures[] = {
    {u"BrutoNab", "InfBruto", "Bruto nab. 1)", 0, 0},
    {u"Rabat", "InfRabat", "Rabat 2)", 0, 1},
    {u"NetoNab", "InfNeto", "Neto nab. 1-2 3)", 0, 2},
    {u"Troskovi", "InfZt", "Troškovi 4)", 1, 0},
    {u"Ukupno", "InfUkupno", "Ukupno 3+4 5)", 1, 1},
    {u"Razlika", "InfRuc", "Razlika u ceni 6)", 1, 2},
    {u"Osnovica", "InfOsnovica", "Osnovica 5+6 7)", 2, 0},
    {u"Porez", "InfPorez", "Porez 8)", 2, 1},
    {u"Prodajna", "InfProdajna", "Prodajna 7+8 9)", 2, 2},
};

} // namespace

TDokTroskovi::TDokTroskovi(QWidget *owner)
    : gui::TDialog(owner, QPoint(200, 150), QSize(640, 460))
    , m_inpParam(TType::newObject())
    , m_outParam(TType::newObject())
    , m_qry(TQuery::newObject())
{
    setClassName(QStringLiteral("TDokTroskovi"));
    setTitle(QStringLiteral("Zavisni troškovi nabavke"));
    setFont(gui::platformFont(u"8.Arial"));
    TQuery &q = *TQuery::from(m_qry);
    q.setQuery(sifarnik::templateText(kList));
    q.setParam(u"Klijent", sifarnik::currentFirm());
    q.setParam(u"Objekat", QString());
    q.setParam(u"DokId", QString());
    m_ds = TPgTable::create(nullptr, m_qry);
    addMember(QStringLiteral("InpParam"), m_inpParam);
    addMember(QStringLiteral("OutParam"), m_outParam);
    addMember(QStringLiteral("Qry"), m_qry);
    addMember(QStringLiteral("Ds"), Value(ObjectPtr(m_ds)));
}

TDokTroskovi::~TDokTroskovi() = default;

TType &TDokTroskovi::inpParam() const { return *TType::from(m_inpParam); }
TType &TDokTroskovi::outParam() const { return *TType::from(m_outParam); }

void TDokTroskovi::create()
{
    m_brw = new TDsBrowse(this);
    gui::setMemberName(m_brw, QStringLiteral("Brw"));
    gui::placeChild(m_brw, QPoint(4, 122), QSize(616, 296));
    m_brw->fntSize = 10;
    m_brw->footter = true;
    m_brw->view()->setTabAsKey(true);
    m_brw->sizeCols = false;
    m_brw->colorSchema = QStringLiteral("GRAY");
    m_brw->dataSet = Value(ObjectPtr(m_ds));
    m_brw->colNames = {QStringLiteral("sel"), QStringLiteral("broj"), QStringLiteral("partner"),
                       QStringLiteral("racun"), QStringLiteral("iznos")};
    m_brw->colPictures = Value::list(Value(), Value(14.0), Value(20.0), Value(20.0), Value(kPicture));
    m_brw->keyBoard = makeBlock([this](std::span<const Value> a) {
        keyBrowse(a.empty() ? 0 : a[0].toInt());
        return Value();
    });
    m_brw->create();
    m_brw->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const auto button = [this](const char *name, const QString &text, QPoint at, QSize size,
                               std::function<void()> run) {
        auto *b = new Element<QPushButton>(QStringLiteral("XbpPushButton"), this);
        gui::setMemberName(b, QString::fromLatin1(name));
        b->setText(text);
        b->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
        gui::placeChild(b, at, size);
        connect(b, &QPushButton::clicked, this, std::move(run));
        addMember(QString::fromLatin1(name), objectValue(b));
        return b;
    };
    m_btnIsti = button("BtnIsti", QStringLiteral("Dodaj troškove uvećanjem prodajne"), {4, 90},
                       {236, 26}, [this] { choose(1); });
    m_btnUmanji = button("BtnUmanji", QStringLiteral("Dodaj troškove zadržavanjem prodajne"),
                         {244, 90}, {236, 26}, [this] { choose(2); });
    m_btnPrimeni = button("BtnPrimeni", QStringLiteral("Primeni na račun"), {484, 90}, {136, 26},
                          [this] { primeni(); });
    auto *line = new gui::TBoxRecessed(this, QPoint(4, 80), QSize(616, 4));
    gui::setMemberName(line, QStringLiteral("StatLine"));
    for (const Figure &f : kFigures) {
        const int x = 4 + f.column * 208;
        const int y = 52 - f.row * 24;
        sideCaption(this, QString::fromUtf8(f.caption), {x, y}, {100, 20});
        auto *field = sideFigure(this, QString::fromLatin1(f.name), {x + 104, y}, {100, 20});
        field->setFocusPolicy(Qt::TabFocus); // read-only, but reached with Tab
        addMember(QString::fromLatin1(f.name), objectValue(field));
        m_figures << std::pair{f.param, field};
    }
    addMember(QStringLiteral("Brw"), objectValue(m_brw));
    onFormLoad();
}

void TDokTroskovi::onFormLoad()
{
    TQuery &q = *TQuery::from(m_qry);
    const QString dokId = inpParam().get(u"DokId").text();
    q.setParam(u"Objekat", dokId.left(3));
    q.setParam(u"DokId", dokId);
    m_ds->refresh();
    choose(1);
    suma();
}

void TDokTroskovi::choose(int tip)
{
    m_tip = tip;
    if (m_btnIsti) {
        m_btnIsti->setEnabled(tip != 1);
        m_btnUmanji->setEnabled(tip != 2);
    }
}

void TDokTroskovi::keyBrowse(int key)
{
    const int at = m_ds->recNo();
    const auto all = [this](const std::function<bool(bool)> &next) {
        for (int r = 1; r <= m_ds->rowCount(); ++r) {
            m_ds->goTo(r);
            m_ds->set(QStringLiteral("sel"), Value(next(m_ds->get(Value(QStringLiteral("sel"))).logical())));
        }
    };
    if (m_ds->rowCount() > 0) {
        if (key == gui::key::Space)
            m_ds->set(QStringLiteral("sel"), Value(!m_ds->get(Value(QStringLiteral("sel"))).logical()));
        else if (key == 1) // Ctrl+A
            all([](bool) { return true; });
        else if (key == 4) // Ctrl+D
            all([](bool) { return false; });
        else if (key == gui::key::Tab)
            all([](bool on) { return !on; });
        m_ds->goTo(at);
    }
    if (m_brw)
        m_brw->refreshAll();
    suma();
}

double TDokTroskovi::tickedTotal() const
{
    const int sel = m_ds->colPos(QStringLiteral("sel"));
    const int iznos = m_ds->colPos(QStringLiteral("iznos"));
    double total = 0;
    for (int r = 1; r <= m_ds->rowCount(); ++r) {
        if (m_ds->cell(r, sel).logical())
            total += m_ds->cell(r, iznos).number();
    }
    return roundMoney(total);
}

void TDokTroskovi::suma()
{
    if (m_brw)
        m_brw->setCaption(QStringLiteral("F"), QStringLiteral("iznos"), Value(tickedTotal()));
    for (const auto &[param, field] : std::as_const(m_figures))
        field->setData(inpParam().get(QStringView(param)), Value());
}

// The links and the opener's distribution in one transaction: a cost document another
// workstation attached meanwhile, or a refused step, leaves every link and price as it was.
Result<void> TDokTroskovi::store(double total, QString &taken)
{
    const Value klijent = sifarnik::currentFirm();
    const Value self = inpParam().get(u"DokId");
    return writeTogether([&](Transaction &tx) -> Result<void> {
        const int sel = m_ds->colPos(QStringLiteral("sel"));
        const int vezan = m_ds->colPos(QStringLiteral("vezan"));
        for (int r = 1; r <= m_ds->rowCount(); ++r) {
            const bool on = m_ds->cell(r, sel).logical();
            if (on == m_ds->cell(r, vezan).logical())
                continue;
            const Value dokId = m_ds->cell(r, m_ds->colPos(QStringLiteral("dokid")));
            const auto w = tx.exec(sifarnik::templateText(kLink),
                                   {on ? boundText(self) : QString(), boundText(klijent),
                                    boundText(dokId), boundText(self)});
            if (!w)
                return w.error();
            if ((*w)->rows() == 0) {
                taken = m_ds->cell(r, m_ds->colPos(QStringLiteral("broj"))).text().trimmed();
                return Error{};
            }
        }
        if (m_apply) {
            if (auto a = m_apply(m_tip, total); !a.ok())
                return a;
        }
        return {};
    });
}

void TDokTroskovi::primeni()
{
    const double total = tickedTotal();
    QString taken;
    const Result<void> stored = store(total, taken);
    // The boxes come after the transaction has ended.
    if (!taken.isEmpty()) {
        gui::warning(QStringLiteral("Troškovni dokument ") + taken +
                         QStringLiteral(" je u međuvremenu vezan za drugi dokument na drugoj "
                                        "radnoj stanici.\r\nNijedna izmena nije sačuvana; "
                                        "lista je ponovo učitana."),
                     QStringLiteral("Upozorenje"), this);
        const int tip = m_tip;
        onFormLoad();
        choose(tip);
        return;
    }
    if (!stored.ok()) {
        showDbError(this, stored.error());
        return;
    }
    outParam().set(u"Tip", Value(double(m_tip)));
    outParam().set(u"Iznos", Value(total));
    setModalResult(Value(1));
}

bool TDokTroskovi::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Tip")) {
        out = Value(double(m_tip));
        return true;
    }
    return gui::TDialog::getMember(name, out);
}

bool TDokTroskovi::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    if (sameName(name, u"Create")) {
        create();
        result = objectValue(this);
    } else if (sameName(name, u"OnFormLoad")) {
        onFormLoad();
    } else if (sameName(name, u"KeyBrowse")) {
        keyBrowse(args.empty() ? 0 : args[0].toInt());
    } else if (sameName(name, u"Suma")) {
        suma();
    } else if (sameName(name, u"Primeni")) {
        primeni();
    } else {
        return gui::TDialog::callMethod(name, args, result);
    }
    return true;
}

} // namespace zpv::dokument

using namespace zpv;

ZPV_FUNCTION(TDOKTROSKOVI)
{
    result = gui::windowClass<dokument::TDokTroskovi>("TDokTroskovi",
                                                      {.ownership = Ownership::Borrowed});
}
