// The document window's kind definitions, its search and its grids: the list of documents,
// the lines and sums of the marked one, the header fields and the list's column totals.
#include "modules/dokument/tdokdokument.h"

#include "modules/dokument/dokforms.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/elements.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/shownquery.h"
#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/gridmodel.h"
#include "gui/gridsource.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/tbusybox.h"
#include "gui/tdsbrowse.h"
#include "platform/codeblock.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/message.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>

namespace zpv::dokument {

namespace {

const QStringList kKind = {
    QStringLiteral("select i.sifra, i.vid, i.naziv, i.mbroj, i.klasa, i.tip, i.vrsta, i.osnov, "
                   "i.konto, i.entitet, i.placanje, i.prevoz, i.valuta, i.config, i.model, "
                   "v.hdrform, hq.kolone as hdrbrowse, hq.kolone as hdrrowbrowse, v.bdyform, "
                   "bq.kolone as bdybrowse, bq.sum_kolone as sumbrowse"),
    QStringLiteral("from (select * from vd_vid where sifra=$1 and vid=$2) i"),
    QStringLiteral("left outer join vd v on v.sifra=i.sifra"),
    QStringLiteral("left outer join qform  hf on hf.sifra=v.hdrform"),
    QStringLiteral("left outer join qquery hq on hq.sifra=hf.ds"),
    QStringLiteral("left outer join qform  bf on bf.sifra=v.bdyform"),
    QStringLiteral("left outer join qquery bq on bq.sifra=bf.ds;"),
};

const QStringList kPlace = {
    QStringLiteral("select * from mbroj($1) where tip=$2 and sifra=$3 and vid=$4;"),
};

const QString kNoSums = QStringLiteral("select 0 as vrednost;");

Value block(std::function<void(std::span<const Value>)> run)
{
    return makeBlock([run = std::move(run)](std::span<const Value> a) {
        run(a);
        return Value();
    });
}

QStringList texts(const Value &list)
{
    QStringList out;
    for (int i = 0; i < list.size(); ++i)
        out << list.at(i).text();
    return out;
}

} // namespace

void TDokDokument::create(const Input &input)
{
    onFormLoad(input);
    if (auto *b = findChild<QWidget *>(QStringLiteral("BtnFltTrazi")))
        b->setFocus();
}

void TDokDokument::onFormLoad(const Input &input)
{
    TType &inp = *TType::from(m_inpParam);
    inp.set(u"Tip", input.tip);
    inp.set(u"Sifra", input.sifra);
    inp.set(u"Vd", input.vd);
    inp.set(u"Vid", input.vid);

    TType &vd = tvd();
    if (auto r = shownRows(kKind, {boundText(input.vd), boundText(input.vid)})) {
        vd.setData(r->getData());
        PGCLOSE(r);
    }
    // The line table's name goes into statements as it is: only a class letter makes one.
    const QString klasa = vd.get(u"Klasa").text().trimmed().toLower();
    const QString tabela = klasa + QStringLiteral("promet");
    vd.set(u"Tabela", isLineTable(tabela) ? tabela : QString());
    m_faults.clear();
    vd.set(u"HdrColumn", brwTranslate(vd.get(u"HdrBrowse").text(), &m_faults));
    vd.set(u"HdrRowColumn", brwTranslate(vd.get(u"HdrRowBrowse").text(), &m_faults));
    vd.set(u"BdyColumn", brwTranslate(vd.get(u"BdyBrowse").text(), &m_faults));
    const QString sum = vd.get(u"SumBrowse").text();
    vd.set(u"SumColumn", sum.trimmed().isEmpty() ? Value::array()
                                                 : brwTranslate(sum, &m_faults));
    vd.set(u"KeyColumn", Value::array());

    TType &mb = tmb();
    if (auto r = shownRows(kPlace, {sifarnik::currentFirm(), boundText(input.tip),
                                    boundText(input.sifra), boundText(input.vid)})) {
        mb.setData(r->getData());
        PGCLOSE(r);
    }
    TType::from(m_thdr)->setData(formLoad(vd.get(u"HdrForm").text(), QStringLiteral("F")));
    TType::from(m_tbdy)->setData(formLoad(vd.get(u"BdyForm").text(), QStringLiteral("F")));

    const auto trimmed = [](const Value &v) { return v.text().trimmed(); };
    m_id = vd.get(u"Sifra").text() + u'/' + vd.get(u"Vid").text() + u' ' +
           trimmed(vd.get(u"Naziv")) + QStringLiteral(" - (") + mb.get(u"Sifra").text() +
           QStringLiteral(") ") + trimmed(mb.get(u"Naziv"));
    // The kind and its place; the document shown adds its number (setTitleFromRow).
    setTitle(m_id);
    // A faulty stored definition is said once; the window opens all the same.
    if (!m_faults.isEmpty())
        gui::warning(QStringLiteral("Greška u definiciji kolona vrste dokumenta %1:\r\n")
                             .arg(vd.get(u"Sifra").text()) +
                         m_faults.join(QStringLiteral("\r\n")),
                     QStringLiteral("Pažnja"), this);
}

void TDokDokument::trazi(const QString &dokIdArg)
{
    // A copy: callers pass members the search itself rewrites.
    const QString dokId = dokIdArg; // NOLINT(performance-unnecessary-copy-initialization)
    TType &vd = tvd();
    TType &mb = tmb();
    gui::TBusyBox busy(dokId == u"*" ? sifarnik::desktop() : static_cast<QWidget *>(this));
    busy.showBusy(QStringLiteral("Mb:") + mb.get(u"Sifra").text() + u' ' +
                  mb.get(u"Naziv").text().trimmed() + QStringLiteral("\r\nVd:") +
                  vd.get(u"Sifra").text() + QStringLiteral(" Vid:") + vd.get(u"Vid").text() +
                  u' ' + vd.get(u"Naziv").text().trimmed() + QStringLiteral("\r\nUcitavanje ..."));

    const bool first = !m_dsHdr;
    if (first) {
        m_qryHdr = TQuery::newObject();
        TQuery &q = *TQuery::from(m_qryHdr);
        q.setQuery(TType::from(m_thdr)->get(u"DataSet").text());
        q.setParam(u"Klijent", mb.get(u"Klijent"));
        q.setParam(u"Objekat", mb.get(u"Sifra"));
        q.setParam(u"Vd", vd.get(u"Sifra"));
    }
    setHeaderParams(dokId);

    QElapsedTimer clock;
    clock.start();
    if (first) {
        m_dsHdr = TPgTable::create(nullptr, m_qryHdr, QStringLiteral("dokument"));
        m_dsHdr->load();
    } else {
        m_dsHdr->refresh();
    }
    m_info->setText(QString::number(m_dsHdr->rowCount()) + QStringLiteral("r / ") +
                    QString::number(double(clock.elapsed()) / 1000.0, 'f', 2) + u's');
    if (first)
        makeGrids();
    else
        rowMarked();
    footerTotals();
}

void TDokDokument::makeGrids()
{
    TType &vd = tvd();
    TType &mb = tmb();
    const auto grid = [](QWidget *panel, const char *name, QPoint at, QSize size,
                         const std::shared_ptr<TPgTable> &ds, const char *scheme,
                         const Value &columns, bool footer) {
        auto *b = new TDsBrowse(panel);
        gui::setMemberName(b, QString::fromLatin1(name));
        gui::placeChild(b, at, size);
        b->sizeCols = false;
        b->fntSize = 10;
        b->dataSet = Value(ObjectPtr(ds));
        b->colorSchema = QString::fromLatin1(scheme);
        b->colNames = texts(columns.at(0));
        b->colPictures = columns.at(1).isArray() ? columns.at(1) : Value::array();
        b->footter = footer;
        b->view()->setTabAsKey(true); // Tab turns the marks over
        return b;
    };
    const auto keys = [this](const QString &view) {
        return block([this, view](std::span<const Value> a) {
            keyBrw(view, a.empty() ? 0 : a[0].toInt());
        });
    };
    QWidget *flt = findChild<QWidget *>(QStringLiteral("PanFlt"));
    QWidget *dok = findChild<QWidget *>(QStringLiteral("PanDok"));

    m_brwHdr = grid(flt, "BrwHdr", {4, 208}, {776, 200}, m_dsHdr, "GRAY", vd.get(u"HdrColumn"),
                    true);
    m_brwHdr->itemMarked = block([this](std::span<const Value>) { rowMarked(); });
    m_brwHdr->itemSelected = block([this](std::span<const Value>) { showDok(); });
    m_brwHdr->keyBoard = keys(QStringLiteral("FH"));
    addAnchor(m_brwHdr, "XF", "YR", "XR", "YF");
    m_brwHdr->create();

    m_qryBdy = TQuery::newObject();
    TQuery &qb = *TQuery::from(m_qryBdy);
    qb.setQuery(TType::from(m_tbdy)->get(u"DataSet").text());
    qb.setParam(u"Tabela", vd.get(u"Tabela"));
    qb.setParam(u"Klijent", mb.get(u"Klijent"));
    qb.setParam(u"Maska", mb.get(u"Maska"));
    qb.setParam(u"Config", vd.get(u"Config").text().trimmed());
    qb.setParam(u"DokId", m_dsHdr->get(Value(QStringLiteral("dokid"))));
    m_dsBdy = TPgTable::create(nullptr, m_qryBdy, vd.get(u"Tabela").text());

    m_brwBdy = grid(flt, "BrwBdy", {4, 4}, {776, 200}, m_dsBdy, "BLUE", vd.get(u"BdyColumn"), false);
    m_brwBdy->keyBoard = keys(QStringLiteral("FB"));
    addAnchor(m_brwBdy, "XF", "YF", "XR", "YR");
    m_brwBdy->create();

    m_brwDokHdr = new Element<gui::GridView>(QStringLiteral("XbpQuickBrowse"), dok);
    gui::setMemberName(m_brwDokHdr, QStringLiteral("BrwDokHdr"));
    m_brwDokHdr->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    gui::placeChild(m_brwDokHdr, QPoint(4, 78), QSize(280, 398));
    addAnchor(m_brwDokHdr, "XF", "YF", "XF", "YR");

    m_brwDokBdy = grid(dok, "BrwDokBdy", {288, 78}, {492, 398}, m_dsBdy, "BLUE",
                       vd.get(u"BdyColumn"), false);
    m_brwDokBdy->keyBoard = keys(QStringLiteral("DB"));
    addAnchor(m_brwDokBdy, "XF", "YF", "XR", "YR");
    m_brwDokBdy->create();

    m_qrySum = TQuery::newObject();
    TQuery &qs = *TQuery::from(m_qrySum);
    const QString sumTemplate = TType::from(m_tbdy)->get(u"SumDataSet").text();
    qs.setQuery(sumTemplate.trimmed().isEmpty() ? kNoSums : sumTemplate);
    qs.setParam(u"Tabela", vd.get(u"Tabela"));
    qs.setParam(u"Klijent", mb.get(u"Klijent"));
    qs.setParam(u"DokId", m_dsHdr->get(Value(QStringLiteral("dokid"))));
    m_dsSum = TPgTable::create(nullptr, m_qrySum, QString());
    const Value sumColumns = vd.get(u"SumColumn").size() > 0
                                 ? vd.get(u"SumColumn")
                                 : Value::list(Value::list(Value(QStringLiteral("vrednost"))),
                                               Value::list(Value(QStringLiteral("9,999.99"))));
    m_brwDokSum = grid(dok, "BrwDokSum", {4, 4}, {776, 70}, m_dsSum, "BLUE", sumColumns, false);
    addAnchor(m_brwDokSum, "XF", "YF", "XR", "YF");
    m_brwDokSum->create();

    setDokId(m_dsHdr->get(Value(QStringLiteral("dokid"))).text());
    renewHeaderFields();
}

void TDokDokument::rowMarked()
{
    if (!m_dsHdr || m_marking)
        return;
    setDokId(m_dsHdr->get(Value(QStringLiteral("dokid"))).text());
    refreshLines();
}

void TDokDokument::refreshLines()
{
    // The lines follow the current row: an empty list reads the empty id's (no) lines.
    const Value id = m_dsHdr->rowCount() > 0 ? Value(m_dokId) : Value(QString());
    if (m_dsBdy) {
        TQuery::from(m_qryBdy)->setParam(u"DokId", id);
        m_dsBdy->refresh();
    }
    if (m_dsSum) {
        TQuery::from(m_qrySum)->setParam(u"DokId", id);
        m_dsSum->refresh();
    }
}

void TDokDokument::footerTotals()
{
    if (!m_brwHdr || !m_dsHdr)
        return;
    QStringList names;
    QList<double> sums;
    QList<bool> seen;
    for (const QString &name : std::as_const(m_brwHdr->colNames)) {
        names << name;
        sums << 0;
        seen << false;
    }
    // Read cell by cell: the cursor keeps its row and the grid its marked document.
    for (int c = 0; c < names.size(); ++c) {
        if (names[c].compare(u"oid", Qt::CaseInsensitive) == 0)
            continue;
        const int col = m_dsHdr->colPos(names[c]);
        if (col <= 0)
            continue;
        for (int r = 1; r <= m_dsHdr->rowCount(); ++r) {
            const Value v = m_dsHdr->cell(r, col);
            if (v.isNumber()) {
                sums[c] += v.number();
                seen[c] = true;
            }
        }
    }
    for (int c = 0; c < names.size(); ++c) {
        if (seen[c])
            m_brwHdr->setCaption(QStringLiteral("F"), names[c], Value(sums[c]));
    }
}

void TDokDokument::renewHeaderFields()
{
    if (!m_brwDokHdr || !m_dsHdr)
        return;
    const Value lines = m_dsHdr->rowCount() > 0
                            ? qbrTranslate(m_dsHdr->getData(), tvd().get(u"HdrRowColumn"))
                            : Value::array();
    QList<QList<Value>> rows;
    for (int i = 0; i < lines.size(); ++i)
        rows << QList<Value>{lines.at(i).at(0), lines.at(i).at(1)};
    auto source = gui::makeArraySource(
        {{QStringLiteral("Naziv"), 'C', 10, 0}, {QStringLiteral("Vrednost"), 'C', 20, 0}},
        std::move(rows));
    auto *model = new gui::GridModel(std::move(source), m_brwDokHdr);
    gui::GridColumn naziv;
    naziv.field = 1;
    naziv.name = naziv.caption = QStringLiteral("Naziv     ");
    gui::GridColumn vrednost;
    vrednost.field = 2;
    vrednost.name = vrednost.caption = QStringLiteral("Vrednost            ");
    model->setColumns({naziv, vrednost});
    QAbstractItemModel *old = m_brwDokHdr->model();
    m_brwDokHdr->setModel(model);
    m_brwDokHdr->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (old && old->parent() == m_brwDokHdr)
        old->deleteLater();
}

} // namespace zpv::dokument
