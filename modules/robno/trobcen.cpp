#include "modules/robno/trobcen.h"

#include "gui/button.h"
#include "modules/robno/nabavkapanel.h"
#include "modules/robno/nabavkarules.h"
#include "modules/robno/nabavkasql.h"
#include "modules/robno/trobfilter.h"

#include "modules/dokument/tdokdokument.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/pgquery.h"
#include "platform/sqltext.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/transaction.h"
#include "db/tresult.h"
#include "gui/openwindow.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tbrwselect.h"
#include "gui/tdsbrowse.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui2/tdialogedit.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTime>

namespace zpv::robno {

using namespace sifarnik;

namespace {

const QString kTitle = QStringLiteral("Paznja !!!");
const QStringList kNeDa = {QStringLiteral("~Ne"), QStringLiteral("~Da")};

QString num(double v)
{
    return sqlNumber(v);
}

} // namespace

TRobCen::TRobCen(QWidget *owner)
    : gui::TDialog(owner, QPoint(297, 115), QSize(950, 600))
    , m_inpParam(TType::newObject())
    , m_priprema(Value::array())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TRobCen"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QString());
    setMinMaxButtons(true, false);
    m_qry = newQuery(sql::cenPrazno);
    m_ds = newCursor(m_qry, QStringLiteral("artikli"));
    m_qryDet = newQuery(sql::cenOstali, {{QStringLiteral("Klijent"), Value(currentFirm())},
                                         {QStringLiteral("Maska"), Value(QString())},
                                         {QStringLiteral("Magacin"), Value(QString())},
                                         {QStringLiteral("Vrsta"), Value(QString())},
                                         {QStringLiteral("Partner"), Value(QString())},
                                         {QStringLiteral("Sifra"), Value(QString())}});
    m_dsDet = newCursor(m_qryDet);
}

TRobCen::~TRobCen() = default;

void TRobCen::create()
{
    m_filter = gui::named(new TRobFilter(this, {4, 424}, {932, 140}), "GrpFilter");
    m_filter->bTrazi = makeBlock([this](std::span<const Value>) {
        trazi();
        return Value();
    });
    m_filter->create();

    auto *strip = gui::named(new gui::TBoxRaised(this, {4, 384}, {932, 36}), "GrpFilter2");
    const LabelLook grey{"8.MS Sans Serif", 15, -1, Qt::AlignRight | Qt::AlignVCenter};
    gui::named(newLabel(strip, QStringLiteral("Dobavljač"), {8, 8}, {84, 20}, grey), "LblDob");
    m_edtDob = gui::named(new gui::TEditString(strip, {96, 8}, {92, 20}), "EdtDob");
    m_edtDob->setLength(20);
    m_edtDob->valid = makeBlock([this](std::span<const Value> a) {
        return Value(pPartner(a.empty() ? QString() : a[0].toDisplayString()));
    });
    m_edtDob->create();
    gui::named(newIcon(strip, 653, {192, 8}, [this] {
                   m_edtDob->setFocus();
                   m_edtDob->handleKey(13);
               }),
               "IcoDob");
    m_infDob = gui::named(newLabel(strip, QString(), {220, 8}, {300, 20},
                                   {"8.MS Sans Serif Bold", -1, 9, Qt::AlignLeft | Qt::AlignVCenter}),
                          "InfDob");
    m_chkDef = gui::named(newCheck(strip, QStringLiteral("Prikaži samo definisane artikle"), {528, 8}, {196, 20}),
                          "ChkDef");
    m_chkPro = gui::named(newCheck(strip, QStringLiteral("Smatraj da je Proizvođač = Dobavljač"), {732, 8},
                                   {196, 20}),
                          "ChkPro");
    connect(m_chkPro, &QCheckBox::toggled, this, [this](bool on) { m_edtDob->setEnabled(!on); });

    m_brw = gui::named(newGrid(this, m_ds,
                               {QStringLiteral("RED"),
                                {"stt", "sifra", "barkod", "naziv", "ncena", "rabat", "marza", "pcena", "ecena",
                                 "ccena", "val"},
                                {Value(), Value(6), Value(13), Value(30), Value("99,999.9999"), Value("99.9999"),
                                 Value("99.9999"), Value("99,999.99"), Value("99,999.99"), Value("99,999.99"),
                                 Value("999")}},
                               {4, 100}, {932, 280}),
                       "Brw");
    m_brw->keyBoard = block([this](std::span<const Value> a) { brwKey(keyOf(a)); });
    m_brw->itemMarked = block([this](std::span<const Value>) { marked(); });
    m_brw->create();
    m_brwDet = gui::named(newGrid(this, m_dsDet,
                                  {QStringLiteral("BLUE"),
                                   {"sifra", "naziv", "ncena", "rabat", "marza", "pcena", "ccena", "val"},
                                   {Value(6), Value(20), Value("999,999.999"), Value("99.9999"), Value("99.9999"),
                                    Value("999,999.99"), Value("999,999.99"), Value("999")}},
                                  {4, 4}, {676, 92}),
                          "BrwDet");
    m_brwDet->create();

    gui::named(newIcon(this, 701, {684, 60}, [this] { add(); }, {32, 32}), "IcoAdd");
    gui::named(newIcon(this, 702, {724, 60}, [this] { upd(); }, {32, 32}), "IcoUpd");
    gui::named(newIcon(this, 703, {764, 60}, [this] { del(); }, {32, 32}), "IcoDel");
    gui::named(newIcon(this, 652, {904, 60}, [] {}, {32, 32}), "IcoPrn");
    gui::named(newLabel(this, QStringLiteral("Rabat%"), {684, 32}, {40, 20}, grey), "LblRabat");
    m_edtRabat = gui::named(new gui::TEditNumber(this, {728, 32}, {48, 20}), "EdtRabat");
    gui::newButton(this, QStringLiteral("Primeni"), {780, 32}, {52, 20}, u"8.MS Sans Serif",
                   "BtnRabat", [this] { rabPrimeni(); });
    gui::named(newLabel(this, QStringLiteral("Marža%"), {684, 8}, {40, 20}, grey), "LblMarza");
    m_edtMarza = gui::named(new gui::TEditNumber(this, {728, 8}, {48, 20}), "EdtMarza");
    gui::newButton(this, QStringLiteral("Primeni"), {780, 8}, {52, 20}, u"8.MS Sans Serif",
                   "BtnMarza", [this] { marPrimeni(); });
    for (gui::TEditNumber *e : {m_edtRabat, m_edtMarza}) {
        e->setPicture(QStringLiteral("99.9999"));
        e->setData(Value(0.0));
    }
    gui::newButton(this, QStringLiteral("Pripremi"), {840, 32}, {96, 20}, u"8.MS Sans Serif",
                   "BtnPripremi", [this] { cenPripremi(); });
    gui::newButton(this, QStringLiteral("Ispravi cenovnik"), {840, 8}, {96, 20}, u"8.MS Sans Serif",
                   "BtnCene", [this] { cenPrimeni(); });
    onFormLoad();
}

void TRobCen::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    setTitle(QStringLiteral("Cenovnici:[") + in.get(u"Sifra").toDisplayString() + QStringLiteral("] ")
             + in.get(u"Naziv").toDisplayString().trimmed() + QStringLiteral(", ")
             + in.get(u"Adresa").toDisplayString().trimmed() + QStringLiteral(", ")
             + in.get(u"Mesto").toDisplayString().trimmed());
    // Without an object the supplier list stays as it is: this window neither fills nor reads it.
    m_filter->loadLists(QString(), in.get(u"Maska").toDisplayString());
    for (const char *group : {"GrpStanje", "GrpZaliha", "GrpUlaz", "GrpIzlaz", "GrpDobav"})
        if (auto *g = qobject_cast<QWidget *>(gui::memberChild(m_filter, QString::fromLatin1(group))))
            g->setEnabled(false);
}

bool TRobCen::pPartner(const QString &text)
{
    const QString buffer = text.trimmed();
    if (buffer.isEmpty()) {
        m_infDob->clear();
        return true;
    }
    const auto found =
        shownQuery(nullptr, sql::cenPartner, {buffer, zpv::sql::likeEscaped(buffer)});
    if (!found)
        return false;
    const ResultPtr &rows = *found;
    const Value picked = PSELECT(windowValue(this), windowValue(m_edtDob), rows ? Value(ObjectPtr(rows)) : Value());
    PGCLOSE(rows);
    if (member(picked, u"Ok").logical()) {
        m_edtDob->setData(member(picked, u"Sifra"));
        m_infDob->setText(member(picked, u"Naziv").toDisplayString().trimmed());
        return true;
    }
    m_infDob->clear();
    return false;
}

void TRobCen::brwKey(int key)
{
    if (key == 13)
        add();
    else if (key == 65581)
        upd();
    else if (key == 65582)
        del();
}

void TRobCen::marked()
{
    setQueryParam(m_qryDet, u"Sifra", m_ds->get(Value(QStringLiteral("id"))));
    m_dsDet->refresh();
    m_brwDet->refreshAll();
}

void TRobCen::trazi()
{
    const TType &in = *TType::from(m_inpParam);
    if (m_chkPro->isChecked()) {
        const Value proizv = panel::listValue(m_filter, "LstProizv");
        m_edtDob->setData(proizv.isNil() ? Value(QString()) : proizv);
        auto *list = panel::control<gui::TArListBox>(m_filter, "LstProizv");
        m_infDob->setText(list ? list->currentText().trimmed() : QString());
    }
    TQuery &q = *TQuery::from(m_qry);
    const bool defined = m_chkDef->isChecked();
    q.setQuery(templateText(defined ? sql::cenTraziDef : sql::cenTrazi));
    q.setParam(u"Klijent", Value(currentFirm()));
    q.setParam(u"Maska", in.get(u"Maska"));
    q.setParam(u"Magacin", in.get(u"Sifra"));
    q.setParam(u"Vrsta", Value(objectKind()));
    panel::setItemParams(q, m_filter);
    q.setParam(u"ChkJm", Value(false));
    q.setParam(u"Jm", Value(QString()));
    q.setParam(u"Partner", Value(m_edtDob->getData().text().trimmed()));
    q.setParam(u"Prikaz", Value(defined));

    const double start = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    m_ds->refresh();
    const double end = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    m_brw->refreshAll();
    m_filter->setCounters(m_ds->rowCount(), end - start);

    for (const char16_t *p : {u"Maska", u"Magacin", u"Vrsta", u"Partner"})
        setQueryParam(m_qryDet, p, q.param(p));
    m_dsDet->refresh();
    m_brwDet->refreshAll();
    m_brw->setFocus();
}

// Retail is decided by the object's kind, as posting and the price change decide it.
QString TRobCen::objectKind() const
{
    const QString objekat = TType::from(m_inpParam)->get(u"Sifra").toDisplayString();
    const Result<ResultPtr> kind = shownQuery(nullptr, sql::objekatVrsta, {currentFirm(), objekat});
    return kind && kind.value()->exist() ? kind.value()->cell(0, 0).toDisplayString().trimmed() : QString();
}

QString TRobCen::partner() const
{
    return queryParam(m_qry, u"Partner").toDisplayString().trimmed();
}

bool TRobCen::canAct() const
{
    return m_ds->rowCount() > 0 && !partner().isEmpty();
}

void TRobCen::add()
{
    if (canAct() && !m_ds->get(Value(QStringLiteral("stt"))).logical())
        editTerms(true);
}

void TRobCen::upd()
{
    if (canAct() && m_ds->get(Value(QStringLiteral("stt"))).logical())
        editTerms(false);
}

void TRobCen::editTerms(bool isNew)
{
    const auto col = [this](const char *c) { return m_ds->get(Value(QString::fromLatin1(c))); };
    const double stopa = col("stopa").number();
    const QString vrsta = queryParam(m_qry, u"Vrsta").toDisplayString();

    modina2::TDialogEdit dlg(desktop());
    dlg.setTitle((isNew ? QStringLiteral("UNOS:[") : QStringLiteral("ISPR:[")) + col("sifra").toDisplayString()
                 + QStringLiteral("] ") + col("naziv").toDisplayString().trimmed());
    const auto field = [&dlg](const char *name, const Value &initial, const char *caption, const char *picture,
                              const Value &focusOut = Value()) {
        const Value args[] = {Value(name), initial, Value(), Value(QString::fromUtf8(caption)), Value(), Value(),
                              Value(picture), Value(), Value(), focusOut};
        dlg.addCtrl(args);
    };
    const auto value = [&dlg](const char *name) { return dlg.valueOf(dlg.idByItem(Value(name))).number(); };
    // "Prodajna" follows "Marza%" when the focus leaves it, from the fields as they stand.
    const Value leaveMarza = block([&dlg, value, vrsta, stopa](std::span<const Value>) {
        dlg.setData(Value("numPcena"), Value(roundMoney(sellingPrice(vrsta, value("numCena"), value("numMarza"),
                                                                     stopa), 4)));
    });
    field("numCena", isNew ? Value(0.0) : Value(col("ncena").number()), "Nabavna", "9,999,999.9999");
    field("numRabat", isNew ? Value(0.0) : Value(col("rabat").number()), "Rabat%", "99.9999");
    field("numMarza", isNew ? Value(0.0) : Value(col("marza").number()), "Marza%", "99.9999", leaveMarza);
    field("numPcena", Value(0.0), "Prodajna", "9,999,999.99");
    field("numLager", Value(col("ccena").number()), "Cenovnik", "9,999,999.99");
    field("numValuta", isNew ? Value(0.0) : Value(col("val").number()), "Valuta", "999");
    dlg.create();
    if (QWidget *c = dlg.control(dlg.idByItem(Value("numPcena"))))
        c->setEnabled(false);
    centerOn(&dlg, this);
    if (!dlg.showModal())
        return;

    const QString cena = num(value("numCena"));
    const QString rabat = num(value("numRabat"));
    const QString marza = num(value("numMarza"));
    const QString valuta = QString::number(qRound(value("numValuta")));
    const Result<ResultPtr> r =
        isNew ? shownWrite(nullptr, sql::cenUnos, {currentFirm(), partner(), col("id").text(), cena, rabat, marza, valuta})
              : shownWrite(nullptr, sql::cenIspravka, {col("coid").toDisplayString(), cena, rabat, marza, valuta});
    if (!r)
        return;
    m_ds->refreshCurrent();
    m_ds->set(QStringLiteral("ecena"), Value(value("numLager")));
    m_brw->refreshCurrent();
}

void TRobCen::del()
{
    if (!canAct() || !m_ds->get(Value(QStringLiteral("stt"))).logical())
        return;
    const QString text = QStringLiteral("Obrisati definiciju nabavke za: [")
                         + m_ds->get(Value(QStringLiteral("sifra"))).toDisplayString() + QStringLiteral("] ")
                         + m_ds->get(Value(QStringLiteral("naziv"))).toDisplayString().trimmed()
                         + QStringLiteral(" ?");
    if (alertBox(this, kTitle, text, kNeDa) != 2)
        return;
    if (!shownWrite(nullptr, sql::cenBrisanje, {m_ds->get(Value(QStringLiteral("coid"))).toDisplayString()}))
        return;
    m_ds->refreshCurrent();
    m_brw->refreshCurrent();
}

void TRobCen::rabPrimeni()
{
    bulk(true);
}

void TRobCen::marPrimeni()
{
    bulk(false);
}

// Every listed row gets the value: the existing terms corrected, the missing ones made, all in
// one transaction, so a refused row leaves every row as it was.
void TRobCen::bulk(bool rabat)
{
    if (!canAct())
        return;
    gui::TEditNumber *field = rabat ? m_edtRabat : m_edtMarza;
    const double v = field->getData().number();
    const QString question = (rabat ? QStringLiteral("Primeniti rabat od ") : QStringLiteral("Primeniti marzu od "))
                             + num(v) + QStringLiteral(" %, na sve odabrane artikle ?");
    if (alertBox(this, kTitle, question, kNeDa) != 2)
        return;
    const double value = field->getData().number();
    const int current = m_ds->recNo();
    const int idCol = m_ds->colPos(QStringLiteral("id"));
    const int coidCol = m_ds->colPos(QStringLiteral("coid"));
    QStringList oids;
    QStringList missing;
    for (int r = 1; r <= m_ds->rowCount(); ++r) {
        const qint64 coid = m_ds->cell(r, coidCol).toInt64();
        if (coid == 0)
            missing << m_ds->cell(r, idCol).text().trimmed();
        else
            oids << QString::number(coid);
    }
    const auto arrayText = [](const QStringList &items) -> QString {
        QStringList quoted;
        for (const QString &s : items) {
            QString item = s;
            item.replace(u'\\', QStringLiteral("\\\\"));
            item.replace(u'"', QStringLiteral("\\\""));
            quoted << QStringLiteral("\"") + item + QStringLiteral("\"");
        }
        return u'{' + quoted.join(u',') + u'}';
    };
    const Result<void> saved = writeTogether([&](Transaction &tx) -> Result<void> {
        if (auto r = expectRows(tx.exec(rabat ? sql::cenRabatIspravka : sql::cenMarzaIspravka,
                                        {num(value), arrayText(oids)}),
                                int(oids.size()));
            !r)
            return r.error();
        if (!missing.isEmpty())
            if (auto r = tx.exec(rabat ? sql::cenRabatUnos : sql::cenMarzaUnos,
                                 {currentFirm(), partner(), num(value), arrayText(missing)});
                !r)
                return r.error();
        return {};
    });
    if (!saved)
        showFailure(saved.error());
    m_ds->refresh();
    m_ds->goTo(current);
    m_brw->refreshAll();
}

ValueList TRobCen::changedRows()
{
    ValueList out;
    const auto col = [this](const char *c) { return m_ds->colPos(QString::fromLatin1(c)); };
    const int e = col("ecena"), c = col("ccena");
    for (int r = 1; r <= m_ds->rowCount(); ++r) {
        if (m_ds->cell(r, e).number() == m_ds->cell(r, c).number() && m_ds->cell(r, e).isNil() == m_ds->cell(r, c).isNil())
            continue;
        out.push_back(Value::list(m_ds->cell(r, col("id")), m_ds->cell(r, col("sifra")), m_ds->cell(r, col("barkod")),
                                  m_ds->cell(r, col("naziv")), m_ds->cell(r, e)));
    }
    return out;
}

void TRobCen::merge(const ValueList &entries)
{
    ValueList &buffer = *m_priprema.arrayPtr();
    for (const Value &entry : entries) {
        const QString id = entry.at(0).text();
        auto it = std::find_if(buffer.begin(), buffer.end(), [&id](const Value &b) { return b.at(0).text() == id; });
        if (it == buffer.end())
            buffer.push_back(Value::list(entry.at(0), entry.at(1), entry.at(2), entry.at(3), entry.at(4)));
        else
            it->arrayPtr()->at(4) = entry.at(4);
    }
}

void TRobCen::cenPripremi()
{
    if (!canAct())
        return;
    const ValueList rows = changedRows();
    if (alertBox(this, kTitle, QStringLiteral("Dodaj na listu ") + QString::number(rows.size())
                                   + QStringLiteral(" stavki ?"), kNeDa) == 2)
        merge(rows);
}

void TRobCen::cenPrimeni()
{
    if (!canAct())
        return;
    merge(changedRows());
    const TType &in = *TType::from(m_inpParam);
    const QString objekat = in.get(u"Sifra").toDisplayString();
    const QString vrsta = objectKind();
    QString text = exportLine(QStringList{QStringLiteral("DATA"), currentFirm(), objekat,
                                          in.get(u"Maska").toDisplayString(), QStringLiteral("RLI"), vrsta,
                                          QStringLiteral("000000")});
    text += exportLine(QStringList{QStringLiteral("rbroj"), QStringLiteral("id"), QStringLiteral("sifra"),
                                   QStringLiteral("barkod"), QStringLiteral("naziv"), QStringLiteral("jm"),
                                   QStringLiteral("stanje"), QStringLiteral("cena"), QStringLiteral("iznos")});
    const ValueList &buffer = *m_priprema.arrayPtr();
    for (size_t i = 0; i < buffer.size(); ++i) {
        const Value &b = buffer[i];
        text += exportLine(Value::list(Value(int(i + 1)), b.at(0), b.at(1), b.at(2), b.at(3), Value(QString()),
                                       Value(0), b.at(4), Value(0)));
    }
    const int count = int(buffer.size());
    if (count == 0)
        return;
    if (alertBox(this, kTitle, QStringLiteral("Formirati nalog ispravke prodajnog cenovnika za ")
                                   + QString::number(count) + QStringLiteral(" stavki ?"), kNeDa) != 2)
        return;
    const bool clear = alertBox(this, kTitle, QStringLiteral("Nulirati pripremni buffer ?"),
                                {QStringLiteral("~Da"), QStringLiteral("~Ne")}) == 1;
    clipboardPut(text);
    // The kind's sub-kind is the object's kind, as the list's header carries it.
    const auto make = [&](QWidget *owner) -> QWidget * {
        auto *w = new dokument::TDokDokument(owner);
        if (!dokument::TDokDokument::createOrSay(
                w, {QStringLiteral("M"), objekat, QStringLiteral("260"), vrsta}, this,
                QStringLiteral("Paznja"),
                QStringLiteral("Greska pri otvaranju dokumeta\r\nKod greske: [%1] %2")))
            return nullptr;
        // The buffer is emptied only once its list is in a document window.
        if (clear)
            m_priprema.arrayPtr()->clear();
        w->openList();
        return w;
    };
    gui::openWindow(make, {.owner = this, .centreOn = this});
}

Value TRobCen::dsValue() const
{
    return Value(ObjectPtr(m_ds));
}

Value TRobCen::dsDetValue() const
{
    return Value(ObjectPtr(m_dsDet));
}

namespace {

const DynTable<TRobCen> &bindings()
{
    static const DynTable<TRobCen> table(
        {{"InpParam", [](const TRobCen &w) { return w.inpParam(); }, nullptr},
         {"Priprema", [](const TRobCen &w) { return w.priprema(); }, nullptr},
         {"Qry", [](const TRobCen &w) { return w.qryValue(); }, nullptr},
         {"Ds", [](const TRobCen &w) { return w.dsValue(); }, nullptr},
         {"QryDet", [](const TRobCen &w) { return w.qryDetValue(); }, nullptr},
         {"DsDet", [](const TRobCen &w) { return w.dsDetValue(); }, nullptr}},
        {{"Create", gui::createCall<TRobCen>},
         {"OnFormLoad", dynCall<&TRobCen::onFormLoad>},
         {"pPartner", [](TRobCen &w, std::span<const Value> a) {
              return Value(w.pPartner(arg(a, a.size() > 1 ? 1 : 0).toDisplayString()));
          }},
         {"BrwKey", [](TRobCen &w, std::span<const Value> a) {
              w.brwKey(arg(a, 0).toInt());
              return Value();
          }},
         {"Trazi", dynCall<&TRobCen::trazi>},
         {"Add", dynCall<&TRobCen::add>},
         {"Upd", dynCall<&TRobCen::upd>},
         {"Del", dynCall<&TRobCen::del>},
         {"RabPrimeni", dynCall<&TRobCen::rabPrimeni>},
         {"MarPrimeni", dynCall<&TRobCen::marPrimeni>},
         {"CenPripremi", dynCall<&TRobCen::cenPripremi>},
         {"CenPrimeni", dynCall<&TRobCen::cenPrimeni>}});
    return table;
}

} // namespace

bool TRobCen::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRobCen::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TRobCen::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::robno
