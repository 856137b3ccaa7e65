#include "modules/robno/trobdoklista.h"

#include "modules/dokument/dokservices.h"
#include "modules/robno/robnosql.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/tpgtable.h"
#include "gui/arkon/datefuncs.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/tflatchart.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QKeyEvent>
#include <QLabel>

namespace zpv::robno {

using namespace sifarnik;

TRobDokLista::TRobDokLista(QWidget *owner)
    : gui::TDialog(owner, {}, QSize(740, 600))
    , m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TRobDokLista"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QString());
    m_qry = newQuery(sql::kasaDan, {{QStringLiteral("Klijent"), Value(currentFirm())},
                                    {QStringLiteral("Magacin"), Value(QString())},
                                    {QStringLiteral("Sifra"), Value(QString())},
                                    {QStringLiteral("Datum"), Value(QDate::currentDate())}});
    m_ds = newCursor(m_qry);
    m_qryRac = newQuery(sql::kasaRacun, {{QStringLiteral("Klijent"), Value(currentFirm())},
                                         {QStringLiteral("Maska"), Value(QString())},
                                         {QStringLiteral("DokId"), Value(QString())}});
    m_dsRac = newCursor(m_qryRac);
}

TRobDokLista::~TRobDokLista() = default;

void TRobDokLista::create()
{
    const QSize area = size();
    const int w = area.width() - 8;
    const int top = area.height();
    m_chart = gui::named(new gui::TFlatChart(this, {4, top - 160}, {w, 156}), "Chart");
    m_chart->cHead = QStringLiteral("Graficki prikaz prodaje artikla");
    m_chart->cFoot = QStringLiteral("prodata kolicina po satima");
    m_chart->setData();

    m_brw = gui::named(newGrid(this, m_ds,
                               {QStringLiteral("GRAY"),
                                {"vreme", "kasa", "broj", "kasir", "t", "kol", "cena", "iznos"},
                                {Value(19), Value("9999"), Value(6), Value(20), Value(1),
                                 Value("9,999.999"), Value("99,999.99"), Value("999,999,999.99")}},
                               {4, 236}, {w, top - 404}),
                       "Brw");
    m_brw->footter = true;
    m_brw->itemMarked = block([this](std::span<const Value>) { dokument(); });
    m_brw->create();
    m_brw->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const LabelLook line{"10.MS Sans Serif Bold", -1, -1, Qt::AlignCenter};
    m_inf1 = gui::named(newLabel(this, QString(), {4, 210}, {w, 20}, line), "Inf1");
    m_inf2 = gui::named(newLabel(this, QString(), {4, 186}, {w, 20}, line), "Inf2");

    m_brwRac = gui::named(newGrid(this, m_dsRac,
                                  {QStringLiteral("BLUE"),
                                   {"rbr", "sifra", "naziv", "jm", "kol", "cena", "iznos"},
                                   {Value("999"), Value(6), Value(30), Value(3), Value("99,999.999"),
                                    Value("999,999.99"), Value("999,999,999.99")}},
                                  {4, 4}, {w, 178}),
                          "BrwRac");
    m_brwRac->footter = true;
    m_brwRac->create();
    m_brwRac->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    onFormLoad();
}

void TRobDokLista::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    TQuery &q = *TQuery::from(m_qry);
    q.setParam(u"Magacin", in.get(u"Magacin"));
    q.setParam(u"Sifra", in.get(u"Id"));
    q.setParam(u"Datum", in.get(u"Datum"));
    m_ds->refresh();
    const QDate day = in.get(u"Datum").date();
    setTitle(u'[' + in.get(u"Magacin").toDisplayString() + u':' + in.get(u"Sifra").toDisplayString()
             + QStringLiteral("] ") + in.get(u"Naziv").toDisplayString().trimmed() + QStringLiteral(" (")
             + dayName(day) + QStringLiteral(") ")
             + day.toString(u"dd.MM.yyyy") + QStringLiteral(" - Kasa promet"));

    m_hours.clear();
    double kol = 0;
    double iznos = 0;
    const int vreme = m_ds->colPos(QStringLiteral("vreme"));
    const int k = m_ds->colPos(QStringLiteral("kol"));
    const int i = m_ds->colPos(QStringLiteral("iznos"));
    for (int r = 1; vreme && r <= m_ds->rowCount(); ++r) {
        const double rowKol = m_ds->cell(r, k).number();
        const double rowIznos = m_ds->cell(r, i).number();
        const int hour = receiptHour(m_ds->cell(r, vreme).toDisplayString());
        if (hour >= 0)
            addToHours(m_hours, hour + 1, rowKol, rowIznos);
        kol += rowKol;
        iznos += rowIznos;
    }
    if (m_ds->rowCount() > 0)
        m_ds->goTop();
    m_brw->refreshAll();
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("kol"), Value(kol));
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("iznos"), Value(iznos));
    Value bars = Value::array();
    for (const HourBar &b : m_hours)
        bars.arrayPtr()->push_back(Value::list(Value(double(b.hour)), Value(b.kol), Value(b.iznos)));
    m_chart->setData(bars);
    if (m_ds->rowCount() > 0)
        dokument();
}

void TRobDokLista::dokument()
{
    if (m_ds->rowCount() == 0)
        return;
    const auto text = [this](const char *c) { return m_ds->get(Value(QString::fromLatin1(c))); };
    const auto amount = [&text](const char *c) { return pictured(text(c).number(), "9,999,999.99"); };
    m_inf1->setText(QStringLiteral("Dokument:") + sifarnik::dokIdInLine(text("dokid").text()) +
                    QStringLiteral(" Vreme:") + text("vreme").toDisplayString() +
                    QStringLiteral(" Tip:") + text("t").toDisplayString() +
                    QStringLiteral(" Kasir:") + text("kasir").toDisplayString().trimmed());
    m_inf2->setText(QStringLiteral("Izn:") + amount("dizn") + QStringLiteral(" Got:") + amount("dgot")
                    + QStringLiteral(" Cek:") + amount("dcek") + QStringLiteral(" Kar:") + amount("dkar")
                    + QStringLiteral(" Ost:") + amount("dost"));
    TQuery &q = *TQuery::from(m_qryRac);
    q.setParam(u"Maska", TType::from(m_inpParam)->get(u"Maska"));
    q.setParam(u"DokId", text("dokid"));
    m_dsRac->refresh();
    const QString id = TType::from(m_inpParam)->get(u"Id").toDisplayString();
    double sum = 0;
    int line = 0;
    const int idCol = m_dsRac->colPos(QStringLiteral("id"));
    const int iznosCol = m_dsRac->colPos(QStringLiteral("iznos"));
    for (int r = 1; idCol && r <= m_dsRac->rowCount(); ++r) {
        sum += m_dsRac->cell(r, iznosCol).number();
        if (!line && m_dsRac->cell(r, idCol).toDisplayString() == id)
            line = r;
    }
    if (m_dsRac->rowCount() > 0)
        m_dsRac->goTo(line ? line : 1);
    m_brwRac->refreshAll();
    m_brwRac->setCaption(QStringLiteral("F"), QStringLiteral("iznos"), Value(sum));
}

QString TRobDokLista::inf1() const
{
    return m_inf1 ? m_inf1->text() : QString();
}

QString TRobDokLista::inf2() const
{
    return m_inf2 ? m_inf2->text() : QString();
}

Value TRobDokLista::dsValue() const
{
    return Value(ObjectPtr(m_ds));
}

Value TRobDokLista::dsRacValue() const
{
    return Value(ObjectPtr(m_dsRac));
}

void TRobDokLista::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    gui::TDialog::keyPressEvent(event);
}

namespace {

const DynTable<TRobDokLista> &bindings()
{
    static const DynTable<TRobDokLista> table(
        {{"InpParam", [](const TRobDokLista &w) { return w.inpParam(); }, nullptr},
         {"Qry", [](const TRobDokLista &w) { return w.qryValue(); }, nullptr},
         {"Ds", [](const TRobDokLista &w) { return w.dsValue(); }, nullptr},
         {"QryRac", [](const TRobDokLista &w) { return w.qryRacValue(); }, nullptr},
         {"DsRac", [](const TRobDokLista &w) { return w.dsRacValue(); }, nullptr}},
        {{"Create", gui::createCall<TRobDokLista>},
         {"OnFormLoad", dynCall<&TRobDokLista::onFormLoad>},
         {"Dokument", dynCall<&TRobDokLista::dokument>}});
    return table;
}

} // namespace

bool TRobDokLista::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRobDokLista::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TRobDokLista::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::robno
