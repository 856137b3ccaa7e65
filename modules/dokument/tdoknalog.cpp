#include "modules/dokument/tdoknalog.h"

#include "gui/message.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "modules/sifarnik/codebookcontext.h"
#include "platform/codeblock.h"
#include "platform/globals.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"
#include "modules/sifarnik/formkit.h"

namespace zpv::dokument {

namespace {

TDsBrowse *grid(QWidget *parent, QPoint at, QSize size, const char *scheme)
{
    auto *b = new TDsBrowse(parent);
    gui::placeChild(b, at, size);
    b->fntSize = 10;
    b->sizeCols = false;
    b->colorSchema = QString::fromLatin1(scheme);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace

TDokNalog::TDokNalog(QWidget *owner, const QString &caption, const Grid &g)
    : gui::TDialog(owner, {279, 139}, {800, 480})
    , m_caption(caption)
    , m_totals(g.totals)
    , m_inpParam(TType::newObject())
{
    setTitle(caption);
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(false, false);

    const QSize client = size();
    const int width = client.width() - 8;
    // Add, correct, delete at the left, print at the right.
    static const int kIcon[] = {701, 702, 703, 652};
    const std::function<void()> actions[] = {[this] { add(); }, [this] { upd(); },
                                             [this] { del(); }, [this] { report(); }};
    for (int i = 0; i < 4; ++i) {
        const int x = i == 3 ? client.width() - 36 : 4 + 36 * i;
        m_icons[i] =
            sifarnik::newIcon(this, kIcon[i], {x, client.height() - 104}, actions[i], {32, 32});
    }

    m_qryBdy = TQuery::newObject();
    TQuery &q = *TQuery::from(m_qryBdy);
    q.setQuery(sifarnik::templateText(g.lines));
    q.setParam(u"Klijent", sifarnik::currentFirm());
    q.setParam(u"DokId", QString());
    m_dsBdy = TPgTable::create(nullptr, m_qryBdy, g.table);
    m_brwBdy = grid(this, {4, 4}, {width, client.height() - 112}, "MAGENTA");
    gui::setMemberName(m_brwBdy, QStringLiteral("BrwBdy"));
    m_brwBdy->dataSet = Value(ObjectPtr(m_dsBdy));
    m_brwBdy->colNames = g.columns;
    m_brwBdy->colPictures = g.pictures;

    m_brwHdr = grid(this, {4, client.height() - 66}, {width, 62}, "RED");
    gui::setMemberName(m_brwHdr, QStringLiteral("BrwHdr"));
    m_brwHdr->footter = false;
}

TDokNalog::~TDokNalog() = default;

TType &TDokNalog::inpParam() const
{
    return *TType::from(m_inpParam);
}

QString TDokNalog::dokId() const
{
    return inpParam().get(u"DokId").text();
}

void TDokNalog::create()
{
    for (gui::TIcon *i : m_icons)
        i->create();
    m_brwBdy->create();
    onFormLoad();
}

void TDokNalog::onFormLoad()
{
    const QString id = dokId().leftJustified(12, u' ');
    setTitle(sifarnik::dokIdInText(id) + u' ' + m_caption);

    m_qryHdr = TQuery::newObject();
    TQuery &h = *TQuery::from(m_qryHdr);
    h.setQuery(inpParam().get(u"Query").text());
    h.setParam(u"Klijent", sifarnik::currentFirm());
    h.setParam(u"Objekat", id.left(3));
    h.setParam(u"Vd", id.mid(3, 3));
    h.setParam(u"Broj", id.mid(6, 6));
    h.setParam(u"Entitet", QString());
    h.setParam(u"Limit", QString());
    h.setParam(u"Filter", h.fragment(u"and broj=$BROJ"));
    m_dsHdr = TPgTable::create(nullptr, m_qryHdr, QString());
    m_brwHdr->dataSet = Value(ObjectPtr(m_dsHdr));
    m_brwHdr->setMember(u"ColNames", inpParam().get(u"ColNames"));
    m_brwHdr->setMember(u"ColPictures", inpParam().get(u"ColPictures"));
    m_brwHdr->create();
    m_brwHdr->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    TQuery::from(m_qryBdy)->setParam(u"DokId", dokId());
    m_dsBdy->refresh();
    sumarize();
}

void TDokNalog::sumarize()
{
    const int at = m_dsBdy->recNo();
    std::vector<double> sums(m_totals.size(), 0.0);
    m_dsBdy->goTop();
    while (!m_dsBdy->eof()) {
        for (qsizetype i = 0; i < m_totals.size(); ++i)
            sums[i] += m_dsBdy->get(Value(m_totals.at(i))).number();
        m_dsBdy->skip();
    }
    m_dsBdy->goTo(at);
    for (qsizetype i = 0; i < m_totals.size(); ++i)
        m_brwBdy->setCaption(QStringLiteral("F"), m_totals.at(i), roundMoney(sums[i]));
}

bool TDokNalog::confirmed(const QString &text)
{
    return gui::ask(text, QStringLiteral("Paznja"), this);
}

bool TDokNalog::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"InpParam"))
        out = m_inpParam;
    else if (sameName(name, u"DsHdr"))
        out = m_dsHdr ? Value(ObjectPtr(m_dsHdr)) : Value();
    else if (sameName(name, u"DsBdy"))
        out = Value(ObjectPtr(m_dsBdy));
    else if (sameName(name, u"QryHdr"))
        out = m_qryHdr;
    else if (sameName(name, u"QryBdy"))
        out = m_qryBdy;
    else if (sameName(name, u"BrwHdr"))
        out = objectValue(m_brwHdr);
    else if (sameName(name, u"BrwBdy"))
        out = objectValue(m_brwBdy);
    else
        return gui::TDialog::getMember(name, out);
    return true;
}

bool TDokNalog::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    if (sameName(name, u"Create")) {
        create();
        result = objectValue(this);
    } else if (sameName(name, u"OnFormLoad")) {
        onFormLoad();
    } else if (sameName(name, u"Add")) {
        add();
    } else if (sameName(name, u"Upd")) {
        upd();
    } else if (sameName(name, u"Del")) {
        del();
    } else if (sameName(name, u"Report")) {
        report();
    } else if (sameName(name, u"Sumarize")) {
        sumarize();
    } else {
        return gui::TDialog::callMethod(name, args, result);
    }
    return true;
}

NalogHeader nalogHeader(TDokDokument &w)
{
    NalogHeader h;
    TPgTable *ds = w.dsHdr();
    if (!ds || ds->rowCount() == 0)
        return h;
    h.dokId = ds->get(Value(QStringLiteral("dokid"))).text();
    Value qry;
    w.getMember(u"QryHdr", qry);
    if (TQuery *q = TQuery::from(qry))
        h.query = q->query();
    const Value columns = w.tvd().get(u"HdrColumn");
    h.colNames = columns.at(0);
    h.colPictures = columns.at(1);
    return h;
}

void runNalog(TDokNalog &dlg, TDokDokument &w, const NalogHeader &h)
{
    TType &p = dlg.inpParam();
    p.set(u"DokId", h.dokId);
    p.set(u"Query", h.query);
    p.set(u"ColNames", h.colNames);
    p.set(u"ColPictures", h.colPictures);
    dlg.create();
    centerOn(&dlg, &w);
    dlg.showModal();
}

} // namespace zpv::dokument
