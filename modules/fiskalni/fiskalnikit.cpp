#include "modules/fiskalni/fiskalnikit.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/button.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"

#include <QCheckBox>
#include <QPushButton>

namespace zpv::fiskalni {

namespace {

// The categories of the filter with their names, in order (a failure is shown and gives none).
// The condition is the crosstab's own text (the server runs it there), so it is not bound here.
QList<QPair<QString, QString>> categories(QChar vrsta, const ReceiptFilter &f)
{
    QList<QPair<QString, QString>> out;
    const Result<ResultPtr> read = shownQuery(nullptr, categoryNamesSql(vrsta, f));
    const ResultPtr r = read ? read.value() : ResultPtr();
    for (int i = 0; r && i < r->rows(); ++i)
        out.append({r->cell(i, 0).text(), r->isNull(i, 1) ? QString() : r->cell(i, 1).text()});
    return out;
}

} // namespace

ColumnList columnList(QChar vrsta, const ReceiptFilter &f)
{
    const auto cats = categories(vrsta, f);
    if (vrsta == u'K')
        return cashierColumns(cats);
    QStringList codes;
    for (const auto &c : cats)
        codes << c.first;
    return registerColumns(codes);
}


TQuery &Lista::query() const
{
    return *TQuery::from(qry);
}

void Lista::setLines(const QStringList &lines) const
{
    query().setQuery(QString());
    for (const QString &line : lines)
        query().addLine(line);
}

void Lista::setParam(QStringView name, const Value &value) const
{
    query().setParam(name, value);
}

Value Lista::param(QStringView name) const
{
    return query().param(name);
}

void Lista::refresh() const
{
    ds->refresh();
    brw->refreshAll();
}

bool Lista::empty() const
{
    return ds->rowCount() == 0;
}

Value Lista::get(const QString &column) const
{
    return ds->get(Value(column));
}

QString Lista::text(const QString &column) const
{
    const Value v = get(column);
    return v.isNil() ? QString() : v.toDisplayString().trimmed();
}

Lista newLista(QWidget *parent, const QStringList &lines, sifarnik::Params params,
               const GridLook &look, QPoint lowerLeft, QSize size)
{
    Lista l;
    l.qry = sifarnik::newQuery(lines, params);
    l.ds = sifarnik::newCursor(l.qry);
    l.brw = gui::named(new TDsBrowse(parent), look.name);
    gui::placeChild(l.brw, lowerLeft, size);
    l.brw->dataSet = Value(ObjectPtr(l.ds));
    l.brw->fntSize = 10;
    l.brw->footter = true;
    l.brw->sizeCols = false;
    l.brw->colorSchema = look.scheme;
    l.brw->colNames = look.columns;
    l.brw->colPictures = Value::array(look.pictures);
    l.brw->create();
    return l;
}

double columnTotal(const TPgTable &ds, const QString &column)
{
    const int c = ds.colPos(column);
    double sum = 0;
    for (int r = 1; c > 0 && r <= ds.rowCount(); ++r)
        sum += ds.cell(r, c).number();
    return roundMoney(sum);
}

QList<double> showTotals(const Lista &list, const QStringList &columns)
{
    QList<double> out;
    for (const QString &c : columns) {
        out << columnTotal(*list.ds, c);
        list.brw->setCaption(QStringLiteral("F"), c, out.last());
    }
    if (list.ds->rowCount() > 0)
        list.ds->goTop();
    list.brw->refreshAll();
    return out;
}

void zeroTotals(const Lista &list, const QStringList &columns)
{
    for (const QString &c : columns)
        list.brw->setCaption(QStringLiteral("F"), c, 0);
}

QCheckBox *newTriState(QWidget *parent, const QString &caption, QPoint lowerLeft, QSize size,
                       int state)
{
    QCheckBox *box = sifarnik::newCheck(parent, caption, lowerLeft, size);
    box->setTristate(true);
    box->setCheckState(state == 0 ? Qt::Unchecked : state == 1 ? Qt::Checked : Qt::PartiallyChecked);
    return box;
}

int triState(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    default: return 2;
    }
}

QString timestampText(const QDate &day, const QString &time)
{
    return day.toString(u"yyyy-MM-dd") + u' ' + (time.isEmpty() ? QStringLiteral("00:00:00") : time);
}

Value receiptTypes(bool withAdvance)
{
    Value list = Value::array();
    const auto add = [&list](const char *text, const char *code) {
        list.arrayPtr()->push_back(Value::list(Value(QString::fromUtf8(text)), Value(QString::fromLatin1(code))));
    };
    add("S - Standardni racuni", "S");
    add("V - Virmanski racuni", "V");
    if (withAdvance)
        add("J - Akontacija radnika", "J");
    add("T - Storno racuni", "T");
    return list;
}

const QStringList &amountColumns()
{
    static const QStringList c = {QStringLiteral("iznos"), QStringLiteral("gotovina"),
                                  QStringLiteral("cekovi"), QStringLiteral("kartice"),
                                  QStringLiteral("ostalo")};
    return c;
}

// Lines of one receipt with the item data of a catalogue (items missing there stay empty).
QStringList receiptLineQuery()
{
    return {QStringLiteral("select s.dokstav as rbr, a.orgsifra as sifra, a.naziv, a.jm, s.tarifa as t, s.stopa, "
                           "s.kol, s.cena, s.iznos"),
            QStringLiteral("from (select *"),
            QStringLiteral("from kasa_stav"),
            QStringLiteral("where kid=$KLIJENT and dokid=$DOKID) s"),
            QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=s.sifra"),
            QStringLiteral("order by s.dokstav;")};
}

} // namespace zpv::fiskalni
