#include "modules/dokument/tdokserije.h"

#include "gui/message.h"
#include "modules/dokument/dokservices.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/shownquery.h"
#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui2/tdialogedit.h"
#include "platform/codeblock.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"
#include "platform/picture.h"
#include "modules/sifarnik/formkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace zpv::dokument {

namespace {

const QStringList kList = {
    QStringLiteral("select stav, serija, @KOLONA as kol, oid"),
    QStringLiteral("from rpromet_sb"),
    QStringLiteral("where kid=$KLIJENT and dokid=$DOKID and dokstav=$DOKSTAV #OID"),
    QStringLiteral("order by stav;"),
};

const QString kNext = QStringLiteral(
    "select max(stav) as stav from rpromet_sb where kid=$1 and dokid=$2 and dokstav=$3;");

const QString kStock =
    QStringLiteral("select sum(ulaz-izlaz) as stanje from rpromet_sb where kid=$1 and "
                   "magacin=$2 and sifra=$3 and serija=$4;");

const QString kQty = QStringLiteral("999,999.999");

Value param(const Value &rec, QStringView name)
{
    return TType::from(rec)->get(name);
}

} // namespace

TDokSerije::TDokSerije(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer)
    , inpParam(TType::newObject())
    , m_qry(TQuery::newObject())
{
    setClassName(QStringLiteral("TDokSerije"));
    setTitle(QStringLiteral("Robne serije"));
    setFont(gui::platformFont(u"8.Arial"));
    TQuery &q = *TQuery::from(m_qry);
    q.setQuery(sifarnik::templateText(kList));
    q.setParam(u"Klijent", sifarnik::currentFirm());
    q.setParam(u"Kolona", QStringLiteral("ulaz"));
    q.setParam(u"DokId", QString());
    q.setParam(u"DokStav", Value(0.0));
    m_ds = TPgTable::create(nullptr, m_qry, QStringLiteral("rpromet_sb"));
}

TDokSerije::~TDokSerije() = default;

void TDokSerije::create()
{
    const QSize area = size();
    const int top = area.height();
    const auto label = [this](const char *name, const QString &text, int y) {
        auto *l = new QLabel(text, this);
        gui::setMemberName(l, QString::fromLatin1(name));
        l->setFont(gui::platformFont(u"8.MS Sans Serif"));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gui::placeChild(l, {4, y}, {130, 20});
    };
    const auto info = [this](const char *name, int y) {
        auto *e = new QLineEdit(this);
        gui::setMemberName(e, QString::fromLatin1(name));
        e->setFont(gui::platformFont(u"8.MS Sans Serif"));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        gui::placeChild(e, {138, y}, {90, 20});
        return e;
    };
    label("LblKol", QStringLiteral("Ukupna količina serija"), top - 28);
    m_infKol = info("InfKol", top - 28);
    label("LblRazlika", QStringLiteral("Razlika"), top - 52);
    m_infRazlika = info("InfRazlika", top - 52);
    const auto icon = [this, &area, top](const char *name, int picture, int slot,
                                         void (TDokSerije::*run)()) {
        auto *i = sifarnik::newIcon(this, picture, {area.width() - 4 - (3 - slot) * 36, top - 40},
                                    [this, run] { (this->*run)(); }, {32, 32});
        gui::setMemberName(i, QString::fromLatin1(name));
    };
    icon("IcoAdd", 701, 0, &TDokSerije::add);
    icon("IcoUpd", 702, 1, &TDokSerije::upd);
    icon("IcoDel", 703, 2, &TDokSerije::del);

    m_brw = new TDsBrowse(this);
    gui::setMemberName(m_brw, QStringLiteral("Brw"));
    gui::placeChild(m_brw, {4, 4}, {area.width() - 8, top - 64});
    m_brw->dataSet = Value(ObjectPtr(m_ds));
    m_brw->fntSize = 10;
    m_brw->footter = true;
    m_brw->sizeCols = false;
    m_brw->colorSchema = QStringLiteral("GRAY");
    m_brw->colNames = {QStringLiteral("stav"), QStringLiteral("serija"), QStringLiteral("kol")};
    m_brw->colPictures = Value::list(Value(QStringLiteral("9999")), Value(20.0), Value(kQty));
    m_brw->setFocusPolicy(Qt::StrongFocus);
    m_brw->create();
    m_brw->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    onFormLoad();
}

QString TDokSerije::quantityColumn() const
{
    return param(inpParam, u"Tip").text().trimmed() == u"I" ? QStringLiteral("izlaz")
                                                            : QStringLiteral("ulaz");
}

void TDokSerije::onFormLoad()
{
    setTitle(param(inpParam, u"Sifra").text() + u' ' + param(inpParam, u"Naziv").text().trimmed() +
             QStringLiteral(" - Robne serije"));
    TQuery &q = *TQuery::from(m_qry);
    q.setParam(u"Kolona", quantityColumn());
    q.setParam(u"DokId", param(inpParam, u"DokId"));
    q.setParam(u"DokStav", Value(double(param(inpParam, u"DokStav").toInt())));
    m_ds->refresh();
    suma();
}

void TDokSerije::suma()
{
    double sum = 0;
    const int col = m_ds->colPos(QStringLiteral("kol"));
    for (int r = 1; col > 0 && r <= m_ds->rowCount(); ++r)
        sum += m_ds->cell(r, col).number();
    sum = roundMoney(sum, 3);
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("kol"), Value(sum));
    const double kol = param(inpParam, u"Kol").number();
    m_infKol->setText(transformValue(Value(kol), kQty).trimmed());
    m_infRazlika->setText(transformValue(Value(roundMoney(kol - sum, 3)), kQty).trimmed());
}

double TDokSerije::stanje(const QString &serija) const
{
    const auto stock = shownValue(nullptr, kStock,
                                  {sifarnik::currentFirm(), param(inpParam, u"Magacin").text(),
                                   param(inpParam, u"Id").text(), serija});
    return stock ? stock->number() : 0.0;
}

bool TDokSerije::edit(bool insert, QString &serija, double &kol)
{
    modina2::TDialogEdit dlg(this);
    dlg.setTitle(insert ? QStringLiteral("Serija - Unos") : QStringLiteral("Serija - Ispravka"));
    dlg.setAutoFillBackground(true);
    QPalette p = dlg.palette();
    p.setColor(QPalette::Window, insert ? QColor(190, 255, 190) : QColor(190, 190, 255));
    dlg.setPalette(p);
    const auto add = [&dlg](const char *name, const Value &start, const char *caption,
                            const Value &picture, const Value &focusOut) {
        const Value args[] = {Value(QString::fromLatin1(name)),
                              start,
                              Value(),
                              Value(QString::fromLatin1(caption)),
                              Value(),
                              Value(),
                              picture,
                              Value(),
                              Value(),
                              focusOut};
        dlg.addCtrl(args);
    };
    // Leaving the batch number shows what is in stock of it.
    const Value showStock = makeBlock([this, &dlg](std::span<const Value>) {
        const QString typed = dlg.valueOf(dlg.idByItem(Value(QStringLiteral("strSerija")))).text();
        dlg.setData(Value(QStringLiteral("numStanje")), Value(stanje(typed)));
        return Value();
    });
    add("strSerija", Value(serija.leftJustified(20, u' ')), "Serija", Value(), showStock);
    add("numStanje", Value(0.0), "Stanje", Value(kQty), Value());
    add("numKol", Value(kol), "Kolicina", Value(kQty), Value());
    dlg.create();
    dlg.control(dlg.idByItem(Value(QStringLiteral("numStanje"))))->setEnabled(false);
    centerOn(&dlg, this);
    if (!dlg.showModal())
        return false;
    const Value data = dlg.getData();
    serija = member(data, u"strSerija").text();
    kol = member(data, u"numKol").number();
    return true;
}

void TDokSerije::add()
{
    QString serija;
    double kol = 0;
    const bool ok = edit(true, serija, kol);
    m_brw->setFocus();
    if (!ok)
        return;
    const auto last = shownValue(nullptr, kNext,
                                 {sifarnik::currentFirm(), param(inpParam, u"DokId").text(),
                                  QString::number(param(inpParam, u"DokStav").toInt())});
    if (!last)
        return;
    const int stav = last->toInt() + 1;
    const QString tip = param(inpParam, u"Tip").text().trimmed();
    const Value names =
        Value::list(Value(QStringLiteral("kid")), Value(QStringLiteral("dokid")),
                    Value(QStringLiteral("dokstav")), Value(QStringLiteral("stav")),
                    Value(QStringLiteral("magacin")), Value(QStringLiteral("sifra")),
                    Value(QStringLiteral("datum")), Value(QStringLiteral("serija")),
                    Value(QStringLiteral("ulaz")), Value(QStringLiteral("izlaz")));
    const Value values =
        Value::list(Value(sifarnik::currentFirm()), param(inpParam, u"DokId"),
                    Value(double(param(inpParam, u"DokStav").toInt())), Value(double(stav)),
                    param(inpParam, u"Magacin"), param(inpParam, u"Id"), param(inpParam, u"Datum"),
                    Value(serija), Value(tip == u"U" ? kol : 0.0), Value(tip == u"I" ? kol : 0.0));
    if (m_ds->append(names, values))
        suma();
}

void TDokSerije::upd()
{
    if (m_ds->rowCount() == 0)
        return;
    QString serija = m_ds->get(Value(QStringLiteral("serija"))).text();
    double kol = m_ds->get(Value(QStringLiteral("kol"))).number();
    const bool ok = edit(false, serija, kol);
    m_brw->setFocus();
    if (!ok)
        return;
    const QString tip = param(inpParam, u"Tip").text().trimmed();
    const Value names = Value::list(Value(QStringLiteral("serija")), Value(QStringLiteral("ulaz")),
                                    Value(QStringLiteral("izlaz")));
    const Value values =
        Value::list(Value(serija), Value(tip == u"U" ? kol : 0.0), Value(tip == u"I" ? kol : 0.0));
    if (m_ds->update(names, values))
        suma();
}

void TDokSerije::del()
{
    if (m_ds->rowCount() == 0)
        return;
    const QString serija = m_ds->get(Value(QStringLiteral("serija"))).text().trimmed();
    if (!gui::ask(QStringLiteral("Obrisati seriju ") + serija + QStringLiteral(" ?"),
                  QStringLiteral("Paznja"), this))
        return;
    if (m_ds->remove())
        suma();
}

namespace {

template <void (TDokSerije::*run)()> Value method(TDokSerije &w, std::span<const Value>)
{
    (w.*run)();
    return Value();
}

const DynTable<TDokSerije> &bindings()
{
    static const DynTable<TDokSerije> table(
        {{"InpParam", [](const TDokSerije &w) { return w.inpParam; }, nullptr},
         {"Ds", [](const TDokSerije &w) { return w.dsValue(); }, nullptr},
         {"Qry", [](const TDokSerije &w) { return w.qryValue(); }, nullptr}},
        {{"Create",
          [](TDokSerije &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad", method<&TDokSerije::onFormLoad>},
         {"Add", method<&TDokSerije::add>},
         {"Upd", method<&TDokSerije::upd>},
         {"Del", method<&TDokSerije::del>},
         {"Suma", method<&TDokSerije::suma>},
         // nothing keeps the user in the window
         {"Izlaz", [](TDokSerije &, std::span<const Value>) { return Value(); }}});
    return table;
}

} // namespace

Value TDokSerije::dsValue() const
{
    return Value(ObjectPtr(m_ds));
}

bool TDokSerije::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TDokSerije::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) ||
           gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::dokument
