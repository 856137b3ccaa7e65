#include "modules/prenix/export/texpkordan.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/transaction.h"
#include "gui/arkon/codepage.h"
#include "gui/arkon/tquery.h"
#include "gui/browserservices.h"
#include "gui/frames.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/ticon.h"
#include "gui/tprogbar.h"
#include "modules/prenix/export/kordanformat.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyn.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/sqltext.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

const QStringList kFilter = {
    QStringLiteral("from dokument"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and case when $POSLATI=false then nalog='' else true end"),
    QStringLiteral("and (rac_datum>=$DATUMOD and rac_datum<=$DATUMDO)"),
    QStringLiteral("and vd in (select sifra from vd_export where status=true)"),
    QStringLiteral("and stt='K') d"),
};

QStringList kinds()
{
    return QStringList{QStringLiteral("select v.sifra||'.'||v.vid||' '||v.naziv as naziv, (v.sifra||v.vid)::char(3) as sifra"),
                       QStringLiteral("from (select distinct vd, vid")}
           + kFilter
           + QStringList{QStringLiteral("left outer join vd_vid v on v.sifra=d.vd and v.vid=d.vid"),
                         QStringLiteral("order by d.vd, d.vid;")};
}

QStringList documentsQuery()
{
    return QStringList{QStringLiteral("select false as sel, d.datum, d.objekat as obj, d.vd, d.broj, d.dokid, "
                                      "v.naziv::char(20) as naziv, d.partner, racun, v.klasa, (select maska from "
                                      "magacini where klijent=d.kid and sifra=d.objekat) as maska"),
                       QStringLiteral("from (select kid, objekat, vd, broj, dokid, analitika(kid,entitet,sifra) as "
                                      "partner, rac_datum as datum, rac_broj as racun")}
           + kFilter
           + QStringList{QStringLiteral("left outer join vd v on v.sifra=d.vd"), QStringLiteral("order by d.datum, d.dokid;")};
}

const QString kDefinitions = QStringLiteral(
    "select e.sifra, qh.upit as hqry,  qh.kolone as hcol, qb.upit as bqry, qb.kolone as bcol\r\n"
    "from (select sifra from vd_export where status=true) e\r\n"
    "left outer join vd v on v.sifra=e.sifra\r\n"
    "left outer join qform  fh on fh.sifra=v.hdrform\r\n"
    "left outer join qquery qh on qh.sifra=fh.ds\r\n"
    "left outer join qform  fb on fb.sifra=v.bdyform\r\n"
    "left outer join qquery qb on qb.sifra=fb.ds\r\n"
    "order by e.sifra;");

struct Definition
{
    QString kind, header, lines;
    ColumnList headerColumns, lineColumns;
};

template <void (TExpKordan::*run)()> Value method(TExpKordan &w, std::span<const Value>)
{
    (w.*run)();
    return Value();
}

const DynTable<TExpKordan> &bindings()
{
    static const DynTable<TExpKordan> table(
        {{"Ds", [](const TExpKordan &w) { return Value(ObjectPtr(w.documents()->shared_from_this())); }, nullptr}},
        {{"Create",
          [](TExpKordan &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad", method<&TExpKordan::onFormLoad>},
         {"Search", method<&TExpKordan::search>},
         {"Izvezi", method<&TExpKordan::izvezi>},
         {"ColTranslate", [](TExpKordan &, std::span<const Value> a) {
              const ColumnList c = colTranslate(a.empty() ? QString() : a[0].text());
              ValueList names;
              for (const QString &n : c.names)
                  names.push_back(Value(n));
              return Value::list(Value::array(std::move(names)), Value::array(c.values));
          }}});
    return table;
}

} // namespace

TExpKordan::TExpKordan(QWidget *owner, QPoint lowerLeft, QSize outer) : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(u"TExpKordan"_qs);
    setTitle(u"Izvoz dokumenta u CSV"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(false, false);
    setSizeable(false);
    const QDate today = QDate::currentDate();
    m_qry = newQuery(documentsQuery(), {{u"Klijent"_qs, Value(QString())}, {u"Poslati"_qs, Value(false)},
                                        {u"DatumOd"_qs, Value(today)}, {u"DatumDo"_qs, Value(today)}});
    m_ds = newCursor(m_qry);
}

TExpKordan::~TExpKordan() = default;

void TExpKordan::create()
{
    if (m_created)
        return;
    m_created = true;
    auto *grp = gui::named(new gui::TBoxGroup(this, {4, 392}, {624, 52}), "Grp");
    grp->setTitle(u"Filter"_qs);
    grp->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    m_chkPoslat = gui::named(newCheck(grp, u"Poslati"_qs, {8, 12}, {56, 20}), "ChkPoslat");
    LabelLook small{"8.MS Sans Serif"};
    small.align = Qt::AlignRight | Qt::AlignVCenter;
    gui::named(newLabel(grp, u"Vd"_qs, {68, 12}, {20, 20}, small), "LblVd");
    m_lstVd = gui::named(new TDsListBox(grp), "LstVd");
    gui::placeChild(m_lstVd, {92, 12}, {168, 20});
    zpv::setMember(m_lstVd->qry(), u"Query", Value(kinds().join(u"\r\n") + u"\r\n"));
    gui::named(newLabel(grp, u"Za period od"_qs, {264, 12}, {68, 20}, small), "LblOd");
    m_edtOd = gui::named(new gui::TDate(grp, {336, 12}, {100, 20}), "EdtOd");
    small.align = Qt::AlignCenter;
    gui::named(newLabel(grp, u"do"_qs, {440, 12}, {32, 20}, small), "LblDo");
    m_edtDo = gui::named(new gui::TDate(grp, {476, 12}, {100, 20}), "EdtDo");
    gui::named(newIcon(grp, 653, {588, 8}, [this] { search(); }, {32, 32}), "IcoTrazi");
    m_brw = gui::named(newGrid(this, m_ds,
                               {u"BLUE"_qs,
                                {u"sel"_qs, u"datum"_qs, u"obj"_qs, u"vd"_qs, u"broj"_qs, u"naziv"_qs, u"partner"_qs,
                                 u"racun"_qs},
                                {Value(), Value(), 3, 3, 6, 20, 20, 20}},
                               {4, 32}, {624, 348}),
                       "Brw");
    m_brw->create();
    m_pbar = gui::named(new gui::TProgBar(this), "PBar");
    gui::placeChild(m_pbar, {4, 4}, {520, 24});
    m_btnIzvezi = gui::newButton(this, u"Izvezi"_qs, {528, 4}, {100, 24}, {}, "BtnIzvezi",
                                 [this] { izvezi(); });
    onFormLoad();
}

void TExpKordan::bind(bool withFirm)
{
    if (withFirm)
        setQueryParam(m_qry, u"Klijent", Value(currentFirm()));
    setQueryParam(m_qry, u"Poslati", Value(m_chkPoslat->isChecked()));
    setQueryParam(m_qry, u"DatumOd", m_edtOd->getData());
    setQueryParam(m_qry, u"DatumDo", m_edtDo->getData());
    m_ds->refresh();
    for (const char16_t *name : {u"Klijent", u"Poslati", u"DatumOd", u"DatumDo"})
        zpv::setMember(m_lstVd->qry(), name, queryParam(m_qry, name));
    m_lstVd->setData(Value());
    m_brw->refreshAll();
}

void TExpKordan::onFormLoad()
{
    m_pbar->hide();
    m_edtOd->setData(Value(QDate::currentDate()));
    m_edtDo->setData(Value(QDate::currentDate()));
    bind(true);
}

void TExpKordan::search()
{
    bind(false);
}

QString TExpKordan::records(QStringList &written)
{
    QList<Definition> definitions;
    if (const Result<ResultPtr> r = shownQuery(nullptr, kDefinitions); r) {
        for (int row = 0; row < r.value()->rows(); ++row) {
            const TResult &d = *r.value();
            const auto text = [&d, row](const char *c) { return d.fieldGet(Value(QString::fromLatin1(c)), row + 1).text(); };
            definitions.append({text("sifra"), text("hqry"), text("bqry"), colTranslate(text("hcol")),
                                colTranslate(text("bcol"))});
        }
    }
    const QString firm = currentFirm();
    QString out;
    m_pbar->setRange(0, m_ds->rowCount());
    m_pbar->setData(Value(0));
    m_pbar->show();
    const int at = m_ds->recNo();
    for (int row = 1; row <= m_ds->rowCount(); ++row) {
        m_pbar->setData(Value(row));
        const auto cell = [this, row](const char *c) { return m_ds->cell(row, m_ds->colPos(QString::fromLatin1(c))); };
        const QString vd = cell("vd").text(), obj = cell("obj").text(), dokid = cell("dokid").text();
        const auto def = std::find_if(definitions.cbegin(), definitions.cend(),
                                      [&vd](const Definition &d) { return d.kind == vd; });
        if (def == definitions.cend() || def->header.trimmed().isEmpty())
            continue;
        TQuery header(def->header);
        for (const auto &[name, value] : {std::pair{u"Entitet", Value(QString())},
                                          {u"Limit", Value(QString())},
                                          {u"Klijent", Value(firm)},
                                          {u"Objekat", Value(obj)},
                                          {u"Vd", Value(vd)},
                                          {u"DokId", Value(dokid)}})
            header.setParam(name, value);
        // The filter takes the id as a value, as the header's own placeholders do.
        header.setParam(u"Filter", header.fragment(u"and dokid=$DOKID"));
        const TQuery::Bound headerRead = header.bound();
        const Result<ResultPtr> hdr = shownQuery(nullptr, headerRead.text, headerRead.values);
        if (!hdr || hdr.value()->rows() == 0)
            continue;
        // A document goes into the file, and is marked, only with its whole block: a header
        // without the lines that failed would drop it from the list half sent.
        QString block = headerRecords(*hdr.value(), {firm, obj, vd}, def->headerColumns);
        if (!def->lines.trimmed().isEmpty()) {
            TQuery lines(def->lines);
            lines.setParam(u"Tabela", Value(cell("klasa").text().trimmed().toLower() + u"promet"_qs));
            lines.setParam(u"Klijent", Value(firm));
            lines.setParam(u"Maska", cell("maska"));
            lines.setParam(u"DokId", Value(dokid));
            const TQuery::Bound linesRead = lines.bound();
            const Result<ResultPtr> bdy =
                shownQuery(nullptr, linesRead.text, linesRead.values,
                           QStringLiteral("Dokument %1 nije izvezen.").arg(dokid));
            if (!bdy)
                continue;
            const int broj = hdr.value()->fieldNumber(Value(u"broj"_qs));
            const QString number = broj > 0 ? hdr.value()->cell(0, broj - 1).text() : QString();
            block += lineRecords(*bdy.value(), {firm, obj, vd, number}, def->lineColumns);
        }
        out += block;
        written << dokid;
    }
    m_ds->goTo(at);
    m_pbar->hide();
    return closeRecords(out);
}

void TExpKordan::izvezi()
{
    QStringList written;
    const QString text = records(written);
    QFileDialog files(this, QStringLiteral("Snimi kao ..."));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setNameFilters({QStringLiteral("CSV Fajl (*.csv)")});
    files.selectFile(u"Dokumenta_"_qs + currentFirm() + u'_'
                     + queryParam(m_qry, u"DatumOd").date().toString(u"yyyyMMdd"_qs) + u'_'
                     + queryParam(m_qry, u"DatumDo").date().toString(u"yyyyMMdd"_qs));
    QString path = gui::runFileDialog(files);
    if (path.isEmpty())
        return;
    if (!path.right(4).toUpper().endsWith(u".CSV"))
        path += u".csv"_qs;
    // The file first, whole or not at all; only then the documents really written are marked.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toCodePage(text, 852)) < 0 || !file.commit()) {
        gui::warning(QStringLiteral("Fajl %1 nije snimljen: %2").arg(path, file.errorString()),
                     u"Upozorenje"_qs);
        return;
    }
    const Result<void> marked = writeTogether([&](Transaction &tx) -> Result<void> {
        m_pbar->setRange(0, int(written.size()));
        m_pbar->show();
        const auto hide = qScopeGuard([this] { m_pbar->hide(); });
        for (qsizetype i = 0; i < written.size(); ++i) {
            m_pbar->setData(Value(int(i + 1)));
            if (const Result<ResultPtr> r =
                    tx.exec(u"update dokument set nalog='SCV' where kid=$1 and dokid=$2;"_qs,
                            {currentFirm(), written[i]});
                !r)
                return r.error();
        }
        return {};
    });
    if (!marked)
        showFailure(marked.error(),
                    QStringLiteral("Fajl je snimljen, ali dokumenti nisu označeni kao izvezeni."));
    m_ds->refresh();
    m_brw->refreshAll();
}

bool TExpKordan::getMember(QStringView name, Value &out) const
{
    if (name.compare(u"Qry", Qt::CaseInsensitive) == 0) {
        out = m_qry;
        return true;
    }
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TExpKordan::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::prenix
