#include "modules/akcije/takcijeedit.h"

#include "gui/button.h"
#include "gui/message.h"
#include "modules/akcije/akcijesql.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui/ttime.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/sqltext.h"

#include <QCheckBox>
#include <QEvent>
#include <QJsonArray>
#include <QKeyEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>

namespace zpv::akcije {

using namespace sifarnik;

namespace {

// A rule's text may run this long before the server stops it.
constexpr int kRuleTimeoutMs = 5000;

const QString kCrLf = QStringLiteral("\r\n");

const char *const kMonths[] = {"Januar", "Februar", "Mart", "April", "Maj", "Jun", "Jul", "Avgust",
                               "Septembar", "Oktobar", "Novembar", "Decembar"};
const char *const kDays[] = {"Ponedeljak", "Utorak", "Sreda", "Cetvrtak", "Petak", "Subota", "Nedelja"};

const char *const kDokVars[] = {"IZNOS", "GODBROJ", "MESBROJ", "DANBROJ", "DATUM", "VREME",
                                "GODINA", "MESEC", "DANUMES", "DANUNED", "SAT", "MINUT"};
const char *const kDokTypes = "NNNNDCNNNNNN";
const char *const kStvVars[] = {"RBROJ", "ID", "SIFRA", "ORG", "GRP", "NAZIV", "KOL", "CENA", "IZNOS"};
const char *const kStvTypes = "NCCCCCNNN";

QPlainTextEdit *newEditor(QWidget *parent, QPoint lowerLeft, QSize size, const char *font, bool wrap)
{
    auto *e = new QPlainTextEdit(parent);
    gui::placeChild(e, lowerLeft, size);
    e->setFont(gui::platformFont(QString::fromLatin1(font)));
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    e->setTabChangesFocus(true);
    return e;
}

Value jsonValue(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return Value(v.toBool());
    case QJsonValue::Double:
        return Value(v.toDouble());
    case QJsonValue::String:
        return Value(v.toString());
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return Value();
    default:
        return Value(QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)));
    }
}

// The leading number of a text, 0 when it does not begin with one.
double leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)?"));
    const auto m = number.match(text.trimmed());
    return m.hasMatch() ? m.captured().replace(u',', u'.').toDouble() : 0;
}

QString typeLetter(const Value &v)
{
    if (v.isNumber())
        return QStringLiteral("N");
    if (v.isLogical())
        return QStringLiteral("L");
    if (v.isNil())
        return QStringLiteral("U");
    return QStringLiteral("C");
}

double money(double v)
{
    return std::round(v * 100.0) / 100.0;
}

} // namespace

TAkcijeEdit::TAkcijeEdit(QWidget *parent, QWidget *owner, QPoint pos, QSize size)
    : gui::TDialog(owner ? owner : parent, pos, size)
    , m_inpParam(TType::newObject())
    , m_outParam(TType::newObject())
    , m_qDok(TQuery::newObject())
    , m_qStv(TQuery::newObject())
    , m_tMes(TType::newObject())
    , m_tDan(TType::newObject())
    , m_klijent(currentFirm())
{
    setClassName(QStringLiteral("TAkcijeEdit"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Editor Akcija"));
    m_qry = newQuery(sql::testStavke, {{QStringLiteral("Klijent"), Value(m_klijent)},
                                       {QStringLiteral("Maska"), Value(QString())},
                                       {QStringLiteral("DokId"), Value(QString())}});
    m_ds = newCursor(m_qry, QStringLiteral("kasa_stav"));
}

TAkcijeEdit::~TAkcijeEdit() = default;

void TAkcijeEdit::create()
{
    const char *bold = "8.MS Sans Serif Bold";
    const LabelLook plain{"8.MS Sans Serif", -1, -1, Qt::AlignRight | Qt::AlignVCenter};
    // The rule band.
    m_edtStatus = gui::named(newCheck(this, QStringLiteral("Status"), {4, 488}, {64, 20}), "EdtStatus");
    m_edtStatus->setFont(gui::platformFont(QString::fromLatin1(bold)));
    gui::named(newLabel(this, QStringLiteral("Poredak"), {72, 488}, {52, 20}), "LblPoredak");
    m_edtPoredak = gui::named(new gui::TEditNumber(this, {128, 488}, {60, 20}), "EdtPoredak");
    m_edtPoredak->setPicture(QStringLiteral("99999"));
    gui::named(newLabel(this, QStringLiteral("Naziv"), {196, 488}, {40, 20}), "LblNaslov");
    m_edtNaslov = gui::named(new gui::TEditString(this, {240, 488}, {300, 20}), "EdtNaslov");
    m_edtNaslov->setLength(40);
    gui::named(newLabel(this, QStringLiteral("Tip"), {4, 460}, {28, 24}), "LblTip");
    m_lstTip = gui::named(new gui::TArListBox(this), "LstTip");
    gui::placeChild(m_lstTip, {36, 460}, {100, 24});
    m_lstTip->setDataArray(Value::array({Value::array({Value(QStringLiteral("Popust u %")), Value(QStringLiteral("P"))}),
                                         Value::array({Value(QStringLiteral("Vaučer")), Value(QStringLiteral("V"))})}));
    m_lstTip->setData(Value(QStringLiteral("P")));
    m_chkKombinuj = gui::named(newCheck(this, QStringLiteral("Kombinuj"), {144, 460}, {80, 24}), "ChkKombinuj");
    m_chkKombinuj->setFont(gui::platformFont(QString::fromLatin1(bold)));
    auto *varDokBtn = gui::named(gui::newButton(this, QStringLiteral("$DOK.?"), {228, 460},
                                                {60, 24}, QString::fromLatin1(bold)),
                                 "BtnVarDok");
    auto *varStvBtn = gui::named(gui::newButton(this, QStringLiteral("$STV.?"), {292, 460},
                                                {60, 24}, QString::fromLatin1(bold)),
                                 "BtnVarStv");
    auto *varAggBtn = gui::named(gui::newButton(this, QStringLiteral("$AGG.?"), {356, 460},
                                                {60, 24}, QString::fromLatin1(bold)),
                                 "BtnVarAgg");
    auto *varKalBtn = gui::named(gui::newButton(this, QStringLiteral("$(mesec/dan)"), {420, 460},
                                                {108, 24}, QString::fromLatin1(bold)),
                                 "BtnVarKal");
    connect(varDokBtn, &QPushButton::clicked, this, [this, varDokBtn] { varDok(varDokBtn); });
    connect(varStvBtn, &QPushButton::clicked, this, [this, varStvBtn] { varStv(varStvBtn); });
    connect(varAggBtn, &QPushButton::clicked, this, [this, varAggBtn] { varAgg(varAggBtn); });
    connect(varKalBtn, &QPushButton::clicked, this, [this, varKalBtn] { varKal(varKalBtn); });
    gui::named(newLabel(this, QStringLiteral("Upit (SQL Query)"), {4, 436}, {540, 20}), "LblUpit");
    m_edtUpit = gui::named(newEditor(this, {4, 340}, {540, 96}, "8.Courier New CE", false), "EdtUpit");
    gui::named(newLabel(this, QStringLiteral("Uslov (SQL Sintax)"), {4, 316}, {540, 20}), "LblUslov");
    m_edtUslov = gui::named(newEditor(this, {4, 220}, {540, 96}, "8.Courier New CE", false), "EdtUslov");
    gui::named(newLabel(this, QStringLiteral("Iznos ( % / SQL Query )"), {4, 196}, {540, 20}), "LblIznos");
    m_edtIznos = gui::named(newEditor(this, {4, 100}, {540, 96}, "8.Courier New CE", false), "EdtIznos");
    for (QPlainTextEdit *e : {m_edtUpit, m_edtUslov, m_edtIznos})
        e->installEventFilter(this);
    // The message band.
    m_chkPoruka = gui::named(newCheck(this, QStringLiteral("Poruka na ekranu za Prodavca"), {548, 488}, {268, 20}),
                             "ChkPoruka");
    m_chkPoruka->setFont(gui::platformFont(QString::fromLatin1(bold)));
    m_edtPoruka = gui::named(newEditor(this, {548, 276}, {268, 212}, "10.Courier New CE", true), "EdtPoruka");
    m_chkTekst = gui::named(newCheck(this, QStringLiteral("Nefiskalni tekst za Kupca"), {548, 252}, {268, 20}),
                            "ChkTekst");
    m_chkTekst->setFont(gui::platformFont(QString::fromLatin1(bold)));
    m_edtTekst = gui::named(newEditor(this, {548, 40}, {268, 212}, "10.Courier New CE", true), "EdtTekst");
    m_infInfo = gui::named(newLabel(this, QString(), {4, 8}, {540, 84}, {"8.MS Sans Serif", 15, -1,
                                                                          Qt::AlignLeft | Qt::AlignTop, true}),
                           "InfInfo");
    gui::named(new gui::TBoxRaised(this, {820, 0}, {4, 516}), "Line");
    // The test band.
    gui::named(newLabel(this, QStringLiteral("Testiranje uslova u realnom okruženju"), {828, 492}, {308, 20},
                        {bold, -1, -1, Qt::AlignCenter}),
               "InfTest");
    auto *grp1 = gui::named(new gui::TBoxRecessed(this, {828, 448}, {308, 40}), "GrpTest1");
    gui::named(newLabel(grp1, QStringLiteral("Datum"), {4, 8}, {40, 24}, plain), "LblDatum");
    m_edtDatum = gui::named(new gui::TDate(grp1, {48, 8}, {100, 24}), "EdtDatum");
    gui::named(newLabel(grp1, QStringLiteral("Vreme"), {152, 8}, {48, 24}, plain), "LblVreme");
    m_edtVreme = gui::named(new gui::TTime(grp1, {204, 8}, {100, 24}), "EdtVreme");
    auto *grp2 = gui::named(new gui::TBoxRecessed(this, {828, 208}, {308, 236}), "GrpTest2");
    m_edtTrazi = gui::named(new gui::TEditString(grp2, {4, 204}, {264, 24}), "EdtTrazi");
    m_edtTrazi->setLength(30);
    m_edtTrazi->installEventFilter(this);
    gui::named(newIcon(grp2, 653, {272, 204}, [this] { trazi(); }), "IcoTrazi");
    m_brw = gui::named(newGrid(grp2, m_ds,
                               {QStringLiteral("GRAY"),
                                {"rbr", "sifra", "naziv", "kol", "cena", "iznos"},
                                {Value(QStringLiteral("999")), Value(6), Value(30), Value(QStringLiteral("999.999")),
                                 Value(QStringLiteral("9,999.99")), Value(QStringLiteral("999,999.99"))}},
                               {4, 28}, {300, 176}),
                       "Brw");
    m_brw->create();
    const auto amount = [&](const char *label, const char *name, int x) {
        gui::named(newLabel(grp2, QString::fromLatin1(label), {x, 4}, {36, 20}, plain),
                   QStringLiteral("Lbl%1").arg(QString::fromLatin1(label)));
        auto *f = gui::named(new gui::TEditNumber(grp2, {x + 38, 4}, {64, 20}), name);
        f->setData(Value(0.0));
        return f;
    };
    m_infBruto = amount("Bruto", "InfBruto", 0);
    m_infPopust = amount("Popust", "InfPopust", 102);
    m_infNeto = amount("Neto", "InfNeto", 204);
    gui::named(newLabel(this, QStringLiteral("Izgled poruke na ekra- nu pro- davca"), {828, 120}, {40, 80},
                        {"8.MS Sans Serif", -1, -1, Qt::AlignLeft | Qt::AlignTop, true}),
               "InfTest1");
    m_infTestEkran = gui::named(newEditor(this, {868, 120}, {268, 80}, "10.Courier New CE", true), "InfTestEkran");
    gui::named(newLabel(this, QStringLiteral("Izgled nefiska- lnog te- ksta na FP-u"), {828, 36}, {40, 80},
                        {"8.MS Sans Serif", -1, -1, Qt::AlignLeft | Qt::AlignTop, true}),
               "InfTest2");
    m_infTestFp = gui::named(newEditor(this, {868, 36}, {268, 80}, "10.Courier New CE", true), "InfTestFp");
    auto *btnTest = gui::named(
        gui::newButton(this, QStringLiteral("Test"), {828, 4}, {100, 24}, u"8.MS Sans Serif"),
        "BtnTest");
    connect(btnTest, &QPushButton::clicked, this, [this] { test(); });
    auto *btnOk = gui::named(
        gui::newButton(this, QStringLiteral("Ok"), {580, 8}, {100, 24}, QString::fromLatin1(bold)),
        "BtnOk");
    connect(btnOk, &QPushButton::clicked, this, [this] { onOk(); });
    auto *btnCancel = gui::named(
        gui::newButton(this, QStringLiteral("Odustani"), {684, 8}, {100, 24}, u"8.MS Sans Serif"),
        "BtnCancel");
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(Value(2)); });
    onFormLoad();
}

void TAkcijeEdit::onFormLoad()
{
    m_edtDatum->setData(Value(QDate::currentDate()));
    m_edtVreme->setData(Value(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    TQuery::from(m_qDok)->setQuery(templateText(sql::dokVrednosti));
    TQuery::from(m_qStv)->setQuery(templateText(sql::racunStavke));
    for (int i = 0; i < 12; ++i)
        TType::from(m_tMes)->set(QString::fromLatin1(kMonths[i]), Value(i + 1));
    for (int i = 0; i < 7; ++i)
        TType::from(m_tDan)->set(QString::fromLatin1(kDays[i]), Value(i + 1));
    const TType &in = *TType::from(m_inpParam);
    const QString objekat = in.get(u"Objekat").text();
    if (in.get(u"Tip").text() == u"I") {
        m_lstTip->setData(Value(QStringLiteral("P")));
        const Value max = firstRow(sql::sledeciPoredak, {m_klijent, objekat});
        m_edtPoredak->setData(Value(TType::from(max)->get(u"poredak").number() + 1));
    } else {
        const Value row = firstRow(sql::pravilo, {m_klijent, objekat, boundText(in.get(u"Sifra"))});
        const TType &r = *TType::from(row);
        m_edtStatus->setChecked(r.get(u"status").logical());
        m_edtPoredak->setData(Value(r.get(u"poredak").number()));
        m_edtNaslov->setData(Value(rowText(row, u"naziv")));
        m_lstTip->setData(Value(rowText(row, u"tip")));
        m_chkKombinuj->setChecked(r.get(u"kombinuj").logical());
        m_edtUpit->setPlainText(r.get(u"upiti").text());
        m_edtUslov->setPlainText(r.get(u"uslov").text());
        m_edtIznos->setPlainText(r.get(u"iznos").text());
        m_chkPoruka->setChecked(!r.get(u"poruka").text().isEmpty());
        m_edtPoruka->setPlainText(r.get(u"poruka").text());
        m_chkTekst->setChecked(!r.get(u"tekst").text().isEmpty());
        m_edtTekst->setPlainText(r.get(u"tekst").text());
    }
    m_hlpUpit = templateText(
        {QStringLiteral("Dobijanje dodatnih vrednosti iz dokumenta radi obezbeđivanja neophodnih "
                        "podataka za postavljanje upita."),
         QStringLiteral("Moguće je postaviti više upita odvojenih sa ';'. Svi upiti moraju imati "
                        "jedinstvena imena dobijenih vrednosti."),
         QStringLiteral("Jedan upit mora dati tačno jedan red odgovora, ako to nije slučaj, samo "
                        "prvi dobijeni red vrednosti se uzima."),
         QStringLiteral(
             "Raspoložive promenljive:$DOK.?, $(mesec), $(dan), $RACUN (sa alias-om \"$STV.?\")")});
    m_hlpUslov = templateText(
        {QStringLiteral(
             "Postavljanje logičkog izraza radi utvrđivanja primenljivosti određenog uslova."),
         QStringLiteral("U slučaju da se primenjuje na 'P' tipu uslova onda obavezno logički izraz "
                        "formirati tako da se tačno odredi"),
         QStringLiteral("stavka računa na koju se primenjuje uslov, u suprotnom logički izraz se "
                        "gleda globalno na račun."),
         QStringLiteral("Raspoložive promenljive:$DOK.?, $STV.?, $AGG.?, $(mesec), $(dan)")});
    m_hlpIznos =
        templateText({QStringLiteral("Izraz za dobijanje finalnih vrednosti u primeni uslova."),
                      QStringLiteral("Ako je u pitanju 'P' tip uslova onda izraz mora imati samo "
                                     "numeričku vrednost procentnog umanjenja"),
                      QStringLiteral("u opsegu >0 i <=100, u suprotnom izraz mora dati samo jedan "
                                     "red imenovanih vrednosti proizvoljne dužine."),
                      QStringLiteral("Raspoložive promenljive:$DOK.?, $AGG.?, $(mesec), $(dan)")});
    // The sample receipt is this session's own: emptied here, in a statement of its own.
    const Result<Value> racun = shownValue(nullptr, sql::testRacun);
    m_dokId = racun ? racun.value().text().trimmed() : QString();
    (void)shownQuery(nullptr, sql::praznjenje, {m_klijent, m_dokId});
    setQueryParam(m_qry, u"DokId", Value(m_dokId));
    setQueryParam(m_qry, u"Maska", in.get(u"Maska"));
    m_ds->refresh();
    m_brw->refreshAll();
}

bool TAkcijeEdit::eventFilter(QObject *watched, QEvent *event)
{
    const QString *help = watched == m_edtUpit ? &m_hlpUpit
                          : watched == m_edtUslov ? &m_hlpUslov
                          : watched == m_edtIznos ? &m_hlpIznos
                                                  : nullptr;
    if (help && event->type() == QEvent::FocusIn) {
        static_cast<QWidget *>(watched)->setStyleSheet(QStringLiteral("background-color: #ffffc0;"));
        m_infInfo->setText(*help);
    } else if (help && event->type() == QEvent::FocusOut) {
        static_cast<QWidget *>(watched)->setStyleSheet(QString());
    } else if (watched == m_edtTrazi && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            trazi();
            return true;
        }
    }
    return gui::TDialog::eventFilter(watched, event);
}

void TAkcijeEdit::popVariables(QWidget *button, const QStringList &entries)
{
    m_lastVariables = entries;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const QString &e : entries)
        menu->addAction(e);
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TAkcijeEdit::varDok(QWidget *button)
{
    QStringList entries;
    for (int i = 0; i < 12; ++i)
        entries << QStringLiteral("(%1) $DOK.%2").arg(QChar::fromLatin1(kDokTypes[i]), QLatin1String(kDokVars[i]));
    popVariables(button, entries);
}

void TAkcijeEdit::varStv(QWidget *button)
{
    QStringList entries;
    for (int i = 0; i < 9; ++i)
        entries << QStringLiteral("(%1) $STV.%2").arg(QChar::fromLatin1(kStvTypes[i]), QLatin1String(kStvVars[i]));
    popVariables(button, entries);
}

void TAkcijeEdit::varAgg(QWidget *button)
{
    const Value agg = ruleValues(header());
    QStringList entries;
    const TType &a = *TType::from(agg);
    for (int i = 0; i < a.count(); ++i)
        entries << QStringLiteral("(%1) $AGG.%2").arg(typeLetter(a.valueAt(i)), a.nameAt(i).toUpper());
    popVariables(button, entries);
}

void TAkcijeEdit::varKal(QWidget *button)
{
    QStringList entries;
    for (const char *m : kMonths)
        entries << QStringLiteral("(N) $") + QString::fromLatin1(m).toUpper();
    for (const char *d : kDays)
        entries << QStringLiteral("(N) $") + QString::fromLatin1(d).toUpper();
    popVariables(button, entries);
}

void TAkcijeEdit::trazi()
{
    const QString text = m_edtTrazi->text().trimmed();
    if (!text.isEmpty())
        addSampleLine(text);
    m_edtTrazi->setData(Value(QString()));
    m_edtTrazi->setFocus();
}

void TAkcijeEdit::addSampleLine(QString text)
{
    if (!text.contains(u'*'))
        text.prepend(u'*');
    const QStringList parts = text.split(u'*');
    double kol = parts.at(0).isEmpty() ? 1 : leadingNumber(parts.at(0));
    QString code = parts.at(1);
    // a scale label: the item's code, then the weight in grams
    if (code.size() > 6 && code.startsWith(u'2')) {
        kol = leadingNumber(code.mid(7, 5)) / 1000;
        code = code.left(7);
    }
    const TType &in = *TType::from(m_inpParam);
    const QString objekat = in.get(u"Objekat").text();
    const auto item = shownQuery(nullptr, sql::artikal,
                                 {m_klijent, objekat, in.get(u"Maska").text(), code,
                                  u'%' + zpv::sql::likeEscaped(code) + u'%'});
    if (!item || item.value()->rows() == 0)
        return;
    const QString sifra = item.value()->rawText(0, 0);
    const QString cena = item.value()->rawText(0, 3);
    const auto next = shownQuery(nullptr, sql::sledecaStavka, {m_klijent, m_dokId});
    if (!next)
        return;
    const auto added = shownWrite(nullptr, sql::novaStavka,
                                  {m_klijent, m_dokId, next.value()->rawText(0, 0), objekat,
                                   m_edtDatum->getData().date().toString(Qt::ISODate),
                                   item.value()->rawText(0, 1), item.value()->rawText(0, 2), sifra,
                                   QString::number(kol, 'g', 15), cena});
    if (!added)
        return;
    m_infBruto->setData(Value(money(m_infBruto->getData().number() + money(kol * cena.toDouble()))));
    m_ds->appendRead(added.value()->rawText(0, 0).toLongLong());
    m_brw->refreshAll();
}

std::optional<QList<Value>> TAkcijeEdit::runRule(const QString &text)
{
    const auto conn = defaultConnection();
    if (!conn)
        return std::nullopt;
    const Result<Value> godina = shownValue(nullptr, sql::godinaRacuna);
    if (!godina)
        return std::nullopt;
    const QString year = godina.value().text().trimmed();
    if (const auto armed = toResult(conn->exec(QStringLiteral("set statement_timeout = %1;").arg(kRuleTimeoutMs)));
        !armed) {
        showFailure(armed.error());
        return std::nullopt;
    }
    auto r = conn->query(sql::upitPravila, {text, year});
    // A time-out left armed would cut the session's later statements short: the user hears of it.
    const auto reset = toResult(conn->exec(QStringLiteral("reset statement_timeout;")));
    if (!r) {
        showFailure(r.error());
        return std::nullopt;
    }
    if (!reset) {
        showFailure(reset.error());
        return std::nullopt;
    }
    QList<Value> rows;
    const QJsonArray array = QJsonDocument::fromJson(r.value()->rawText(0, 0).toUtf8()).array();
    for (const auto &row : array) {
        Value rec = TType::newObject();
        const QJsonObject o = row.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            TType::from(rec)->set(it.key(), jsonValue(it.value()));
        rows << rec;
    }
    return rows;
}

Value TAkcijeEdit::header()
{
    TQuery &q = *TQuery::from(m_qDok);
    q.setParam(u"Iznos", Value(m_infBruto->getData().number()));
    q.setParam(u"Stamp", Value(m_edtDatum->getData().date().toString(QStringLiteral("yyyy-MM-dd")) + u' '
                               + m_edtVreme->getData().text().trimmed()));
    return firstRow(q.result());
}

void TAkcijeEdit::fillParams(TType &q, const Value &dok, const Value &agg) const
{
    const TType &d = *TType::from(dok);
    for (int i = 0; i < d.count(); ++i)
        q.set(QString(QStringLiteral("DOK.") + d.nameAt(i)), d.valueAt(i));
    if (const TType *a = TType::from(agg)) {
        for (int i = 0; i < a->count(); ++i)
            q.set(QString(QStringLiteral("AGG.") + a->nameAt(i)), a->valueAt(i));
    }
    for (const Value &t : {m_tMes, m_tDan}) {
        const TType &n = *TType::from(t);
        for (int i = 0; i < n.count(); ++i)
            q.set(n.nameAt(i), n.valueAt(i));
    }
}

// The receipt-line template with this receipt's firm, id and catalogue filled in.
QString TAkcijeEdit::lineTemplate() const
{
    TQuery q(TQuery::from(m_qStv)->query());
    q.setParam(u"Klijent", Value(m_klijent));
    q.setParam(u"DokId", Value(m_dokId));
    q.setParam(u"Maska", TType::from(m_inpParam)->get(u"Maska"));
    return q.result();
}

Value TAkcijeEdit::ruleValues(const Value &dok)
{
    Value agg = TType::newObject();
    const QString racun = lineTemplate();
    for (QString text : m_edtUpit->toPlainText().split(u';')) {
        text = text.trimmed();
        if (text.isEmpty())
            continue;
        text.replace(QStringLiteral("$RACUN"), QStringLiteral("(") + racun + QStringLiteral(") r"));
        TQuery q(text);
        fillParams(q.params(), dok, {});
        const QString expanded = q.result().replace(QStringLiteral("$STV."), QStringLiteral("r."));
        const auto rows = runRule(expanded);
        if (rows && !rows->isEmpty()) {
            const TType &first = *TType::from(rows->first());
            for (int i = 0; i < first.count(); ++i)
                TType::from(agg)->set(first.nameAt(i), first.valueAt(i));
        }
    }
    return agg;
}

void TAkcijeEdit::test()
{
    const Value dok = header();
    const Value agg = ruleValues(dok);
    const double bruto = m_infBruto->getData().number();
    QString uslov = m_edtUslov->toPlainText().trimmed();
    if (uslov.isEmpty()) {
        uslov = QStringLiteral("true");
    } else {
        uslov.remove(u'\t');
        uslov.replace(kCrLf, QStringLiteral(" ")).replace(u'\n', u' ');
        uslov.replace(QStringLiteral("$STV."), QStringLiteral("r."));
        uslov = uslov.trimmed();
    }
    TQuery cond;
    fillParams(cond.params(), dok, agg);
    const QString uslovSql = cond.expand(uslov);
    const QString tip = m_lstTip->getData().text();
    const auto kasir = [] {
        const Value usr = sysMember(u"SysUsr", u"Ime");
        return usr.text().trimmed() + u' ' + sysMember(u"SysUsr", u"Prezime").text().trimmed();
    };
    const QString dokIdDots = sifarnik::dokIdInLine(m_dokId);
    if (tip == u"P") {
        const QString iznos = m_edtIznos->toPlainText().trimmed();
        const double procenat = leadingNumber(iznos);
        if (!(procenat > 0 && procenat <= 100)) {
            gui::warning(QStringLiteral("Popust mora biti broj veći od 0 i najviše 100."));
            return;
        }
        // The rule runs as one text in the server's sandbox function, which takes no parameters.
        const QString izbor =
            TQuery::from(
                newQuery(sql::izborStavki, {{QStringLiteral("Tabela"), Value(lineTemplate())},
                                            {QStringLiteral("Uslov"), Value(uslovSql)}}))
                ->result();
        const auto chosen = runRule(izbor);
        if (!chosen)
            return;
        QStringList numbers;
        for (const Value &row : *chosen)
            numbers << QString::number(int(TType::from(row)->get(u"rbroj").number()));
        if (!shownWrite(nullptr, sql::popust,
                        {m_klijent, m_dokId, boundText(Value(procenat)), boundArray(numbers),
                         boundText(Value(m_chkKombinuj->isChecked()))},
                        {}, 0))
            return;
        const Result<Value> total = shownValue(nullptr, sql::noviIznos, {m_klijent, m_dokId});
        if (!total)
            return;
        const double neto = money(total.value().number());
        m_ds->refresh();
        m_brw->refreshAll();
        if (neto < bruto) {
            const double razlika = money(bruto - neto);
            m_infPopust->setData(Value(razlika));
            m_infNeto->setData(Value(neto));
            if (m_chkPoruka->isChecked() && !m_edtPoruka->toPlainText().trimmed().isEmpty()) {
                TQuery q(m_edtPoruka->toPlainText().trimmed());
                q.setParam(u"Popust", Value(procenat));
                q.setParam(u"Iznos", Value(razlika));
                m_infTestEkran->setPlainText(q.result());
            }
            if (m_chkTekst->isChecked() && !m_edtTekst->toPlainText().trimmed().isEmpty()) {
                TQuery q(m_edtTekst->toPlainText().trimmed());
                q.setParam(u"Kasir", Value(kasir()));
                q.setParam(u"DokId", Value(dokIdDots));
                q.setParam(u"Popust", Value(procenat));
                q.setParam(u"Iznos", Value(razlika));
                m_infTestFp->setPlainText(q.result());
            }
        }
    } else if (tip == u"V") {
        const auto met = runRule(QStringLiteral("select ") + uslovSql + QStringLiteral(" as uslov"));
        if (!met || met->isEmpty() || !TType::from(met->first())->get(u"uslov").logical())
            return;
        TQuery amount(m_edtIznos->toPlainText().trimmed());
        fillParams(amount.params(), dok, agg);
        Value voucher = TType::newObject();
        if (const auto rows = runRule(amount.result()); rows && !rows->isEmpty())
            voucher = rows->first();
        const TType &v = *TType::from(voucher);
        if (m_chkPoruka->isChecked() && !m_edtPoruka->toPlainText().trimmed().isEmpty()) {
            TQuery q(m_edtPoruka->toPlainText().trimmed());
            for (int i = 0; i < v.count(); ++i)
                q.setParam(v.nameAt(i), v.valueAt(i));
            m_infTestEkran->setPlainText(q.result());
        }
        if (m_chkTekst->isChecked() && !m_edtTekst->toPlainText().trimmed().isEmpty()) {
            TQuery q(m_edtTekst->toPlainText().trimmed());
            for (int i = 0; i < v.count(); ++i)
                q.setParam(v.nameAt(i), v.valueAt(i));
            q.setParam(u"Kasir", Value(kasir()));
            q.setParam(u"DokId", Value(dokIdDots));
            m_infTestFp->setPlainText(q.result());
        }
    }
}

void TAkcijeEdit::onOk()
{
    const QString tip = m_lstTip->getData().text();
    const double procenat = leadingNumber(m_edtIznos->toPlainText());
    if (tip == u"P" && !(procenat > 0 && procenat <= 100
                         && QRegularExpression(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3})?$"))
                                .match(m_edtIznos->toPlainText().trimmed())
                                .hasMatch())) {
        gui::warning(QStringLiteral("Popust mora biti broj veći od 0 i najviše 100."));
        return;
    }
    TType &out = *TType::from(m_outParam);
    const TType &in = *TType::from(m_inpParam);
    if (in.get(u"Tip").text() == u"I") {
        // No code: the server gives the rule the object's next one when the row is written.
        out.set(u"Klijent", Value(m_klijent));
        out.set(u"Objekat", in.get(u"Objekat"));
    }
    out.set(u"Status", Value(m_edtStatus->isChecked()));
    out.set(u"Poredak", Value(m_edtPoredak->getData().number()));
    out.set(u"Naziv", m_edtNaslov->getData());
    out.set(u"Tip", Value(tip));
    out.set(u"Kombinuj", Value(m_chkKombinuj->isChecked()));
    out.set(u"Upiti", Value(m_edtUpit->toPlainText()));
    out.set(u"Uslov", Value(m_edtUslov->toPlainText()));
    out.set(u"Iznos", Value(m_edtIznos->toPlainText()));
    out.set(u"Poruka", Value(m_chkPoruka->isChecked() ? m_edtPoruka->toPlainText() : QString()));
    out.set(u"Tekst", Value(m_chkTekst->isChecked() ? m_edtTekst->toPlainText() : QString()));
    setModalResult(Value(1));
}

namespace {

QWidget *buttonArg(std::span<const Value> args)
{
    return args.empty() ? nullptr : widgetOf(args[0]);
}

} // namespace

bool TAkcijeEdit::getMember(QStringView name, Value &out) const
{
    const std::pair<const char16_t *, const Value *> values[] = {
        {u"InpParam", &m_inpParam}, {u"OutParam", &m_outParam}, {u"qDok", &m_qDok}, {u"qStv", &m_qStv},
        {u"tMes", &m_tMes},         {u"tDan", &m_tDan},         {u"Qry", &m_qry}};
    for (const auto &[n, v] : values) {
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0) {
            out = *v;
            return true;
        }
    }
    const std::pair<const char16_t *, const QString *> texts[] = {
        {u"HlpUpit", &m_hlpUpit}, {u"HlpUslov", &m_hlpUslov}, {u"HlpIznos", &m_hlpIznos}};
    for (const auto &[n, v] : texts) {
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0) {
            out = Value(*v);
            return true;
        }
    }
    if (name.compare(u"Ds", Qt::CaseInsensitive) == 0) {
        out = Value(ObjectPtr(m_ds));
        return true;
    }
    return gui::TDialog::getMember(name, out);
}

bool TAkcijeEdit::setMember(QStringView name, const Value &value)
{
    return gui::TDialog::setMember(name, value);
}

bool TAkcijeEdit::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    const std::pair<const char16_t *, std::function<void()>> calls[] = {
        {u"OnFormLoad", [this] { onFormLoad(); }},
        {u"VarDok", [this, args] { if (QWidget *b = buttonArg(args)) varDok(b); }},
        {u"VarStv", [this, args] { if (QWidget *b = buttonArg(args)) varStv(b); }},
        {u"VarAgg", [this, args] { if (QWidget *b = buttonArg(args)) varAgg(b); }},
        {u"VarKal", [this, args] { if (QWidget *b = buttonArg(args)) varKal(b); }},
        {u"Trazi", [this] { trazi(); }},
        {u"Test", [this] { test(); }},
        {u"OnOk", [this] { onOk(); }}};
    for (const auto &[n, fn] : calls) {
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0) {
            fn();
            return true;
        }
    }
    if (name.compare(u"Create", Qt::CaseInsensitive) == 0) {
        result = gui::createCall(*this, args);
        return true;
    }
    return gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::akcije
