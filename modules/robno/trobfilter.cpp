#include "modules/robno/trobfilter.h"

#include "modules/robno/robnosql.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "gui/arkon/windowplace.h"
#include "gui/elementdyn.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "platform/codeblock.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zpv::robno {

using namespace sifarnik;

namespace {

constexpr int kCellW = 232;
constexpr int kCellH = 32;

// The panel's cells: three columns of four, top to bottom.
enum class Cell { Text, DbList, FixedList, Stock, Sign };
struct CellDef
{
    const char *stem;
    const char *caption;
    Cell kind;
};
const CellDef kCells[] = {
    {"Sifra", "Šifra", Cell::Text},           {"Naziv", "Naziv", Cell::Text},
    {"Barkod", "Barkod", Cell::Text},         {"Grupa", "Grupa", Cell::DbList},
    {"Tip", "Tip", Cell::DbList},             {"Tarifa", "Tarifa", Cell::DbList},
    {"Dobav", "Dobavljač", Cell::DbList},     {"Proizv", "Proizvodjač", Cell::DbList},
    {"Stanje", "Stanje potencijalno", Cell::FixedList}, {"Zaliha", "Zaliha", Cell::Stock},
    {"Ulaz", "Ulaz", Cell::Sign},             {"Izlaz", "Izlaz", Cell::Sign},
};

Value entries(std::initializer_list<std::pair<const char *, const char *>> list)
{
    Value out = Value::array();
    for (const auto &[text, value] : list)
        out.arrayPtr()->push_back(Value::list(Value(QString::fromLatin1(text)), Value(QString::fromLatin1(value))));
    return out;
}

Value signs()
{
    return entries({{">", ">"}, {"<", "<"}, {"=", "="}, {"<>", "<>"}, {"<=", "<="}, {">=", ">="}});
}

} // namespace

TriStateBox::TriStateBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
    setTristate(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(gui::platformFont(u"8.MS Sans Serif"));
}

int TriStateBox::state() const
{
    switch (checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    default: return 2;
    }
}

void TriStateBox::setState(int state)
{
    setCheckState(state == 0 ? Qt::Unchecked : state == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

namespace {

const DynTable<TriStateBox> &triStateTable()
{
    static const DynTable<TriStateBox> table(
        &gui::controlTable(), {},
        {{"GetData", [](TriStateBox &b, std::span<const Value>) { return Value(b.state()); }},
         {"SetData", [](TriStateBox &b, std::span<const Value> a) {
              b.setState(arg(a, 0).toInt());
              return Value(b.state());
          }}});
    return table;
}

} // namespace

bool TriStateBox::getMember(QStringView name, Value &out) const
{
    return triStateTable().get(*this, name, out);
}

bool TriStateBox::setMember(QStringView name, const Value &value)
{
    return triStateTable().set(*this, name, value);
}

bool TriStateBox::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return triStateTable().call(*this, name, args, result);
}

TRobFilter::TRobFilter(QWidget *parent, QPoint lowerLeft, QSize size)
    : QFrame(parent)
    , m_anchor(Value::array())
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    gui::placeChild(this, lowerLeft, size);
    bTrazi = makeBlock([](std::span<const Value>) { return Value(); });

    const QFont small = gui::platformFont(u"8.MS Sans Serif");
    const QFont fixed = gui::platformFont(u"8.Courier New CE");
    const QList<QStringList> dbQueries = {sql::filterGrupe, sql::filterTipovi, sql::filterTarife,
                                          sql::filterDobavljaci, sql::filterProizvodjaci};
    for (int i = 0; i < 12; ++i) {
        const CellDef &c = kCells[i];
        const QString stem = QString::fromLatin1(c.stem);
        auto *grp = gui::named(new QFrame(this), "Grp" + stem);
        grp->setFrameStyle(QFrame::Box | QFrame::Sunken);
        gui::placeChild(grp, {4 + (i / 4) * (kCellW + 4), 104 - (i % 4) * kCellH}, {kCellW, kCellH - 2});
        addAnchor(grp);
        auto *chk = gui::named(new QCheckBox(QString::fromUtf8(c.caption), grp), "Chk" + stem);
        chk->setFont(small);
        chk->setFocusPolicy(Qt::StrongFocus);
        gui::placeChild(chk, {4, 6}, {c.kind == Cell::FixedList ? 124 : 84, 18});
        addAnchor(chk);
        switch (c.kind) {
        case Cell::Text: {
            auto *edit = gui::named(new gui::TEditString(grp, {90, 5}, {136, 20}), "Edt" + stem);
            edit->setFont(small);
            edit->installEventFilter(this);
            m_texts << edit;
            addAnchor(edit);
            break;
        }
        case Cell::DbList: {
            auto *list = gui::named(new TDsListBox(grp), "Lst" + stem);
            list->setFont(fixed);
            list->setQry(newQuery(dbQueries.at(m_dbLists.size()),
                                  {{QStringLiteral("Klijent"), Value(currentFirm())},
                                   {QStringLiteral("Magacin"), Value(QString())},
                                   {QStringLiteral("Maska"), Value(QString())}}));
            gui::placeChild(list, {90, 5}, {136, 20});
            m_dbLists << list;
            addAnchor(list);
            break;
        }
        case Cell::FixedList: {
            m_chkStanje = chk;
            auto *list = gui::named(new gui::TArListBox(grp), "LstStanje");
            list->setFont(small);
            list->setDataArray(entries({{"K Knjizeno", "K"}, {"N Neknjizeno", "N"}}));
            gui::placeChild(list, {130, 5}, {96, 20});
            m_fixed << list;
            addAnchor(list);
            connect(chk, &QCheckBox::toggled, chk, [chk](bool on) {
                chk->setText(on ? QStringLiteral("Stanje striktno") : QStringLiteral("Stanje potencijalno"));
            });
            break;
        }
        case Cell::Stock:
        case Cell::Sign: {
            auto *sign = gui::named(new gui::TArListBox(grp), "Lst" + stem + "Znak");
            sign->setFont(small);
            sign->setDataArray(signs());
            gui::placeChild(sign, {90, 5}, {44, 20});
            m_fixed << sign;
            addAnchor(sign);
            int x = 138;
            if (c.kind == Cell::Stock) {
                auto *ref = gui::named(new gui::TArListBox(grp), "LstZalihaVred");
                ref->setFont(small);
                ref->setDataArray(entries({{"0", "0"}, {"Alarm", "alarm"}, {"Def", "def"}}));
                gui::placeChild(ref, {x, 5}, {50, 20});
                m_fixed << ref;
                addAnchor(ref);
                x += 54;
            }
            auto *number = gui::named(new gui::TEditNumber(grp, {x, 5}, {226 - x, 20}), "Edt" + stem);
            number->setFont(small);
            number->setPicture(QStringLiteral("999999"));
            number->setData(Value(0.0));
            addAnchor(number);
            break;
        }
        }
    }

    const int x = 4 + 3 * (kCellW + 4);
    const int w = 932 - x - 8;
    m_btnTrazi = gui::newButton(this, QStringLiteral("Traži"), {x, 104}, {w, 30},
                                u"10.MS Sans Serif Bold", "BtnTrazi");
    addAnchor(m_btnTrazi);
    const LabelLook look{"8.MS Sans Serif", -1, -1, Qt::AlignLeft | Qt::AlignVCenter};
    addAnchor(gui::named(newLabel(this, QStringLiteral("Broj slogova"), {x, 80}, {w / 2, 18}, look), "LblBs"));
    m_infBs = gui::named(newLabel(this, QStringLiteral("0"), {x + w / 2, 80}, {w / 2, 18}, look), "InfBs");
    addAnchor(m_infBs);
    addAnchor(gui::named(newLabel(this, QStringLiteral("Izvršeno za"), {x, 58}, {w / 2, 18}, look), "LblVi"));
    m_infVi = gui::named(newLabel(this, QStringLiteral("0"), {x + w / 2, 58}, {w / 2, 18}, look), "InfVi");
    addAnchor(m_infVi);
    const struct
    {
        const char *name;
        const char *caption;
        int state;
        QPoint at;
    } boxes[] = {{"SttUlaz", "Stt Ulaz", 2, {x, 30}},
                 {"SttIzlaz", "Stt Izlaz", 2, {x + w / 2, 30}},
                 {"SttObj", "Stt Obj", 1, {x, 6}},
                 {"SttGen", "Stt Gen", 1, {x + w / 2, 6}}};
    for (const auto &b : boxes) {
        auto *box = gui::named(new TriStateBox(QString::fromLatin1(b.caption), this), b.name);
        box->setState(b.state);
        gui::placeChild(box, b.at, {w / 2, 20});
        addAnchor(box);
    }
}

TRobFilter::~TRobFilter() = default;

void TRobFilter::addAnchor(QWidget *w)
{
    const Value c(QStringLiteral("C"));
    m_anchor.arrayPtr()->push_back(Value::list(objectValue(w), Value::list(c, c), Value::list(c, c)));
}

void TRobFilter::create()
{
    zpv::anchoring(m_anchor);
    m_anchored = true;
    const Value action = bTrazi;
    connect(m_btnTrazi, &QPushButton::clicked, this, [action] { evalValue(action); });
}

void TRobFilter::loadLists(const QString &magacin, const QString &maska)
{
    for (int i = 0; i < 3; ++i)
        m_dbLists[i]->setData(Value());
    if (!magacin.isEmpty()) {
        zpv::setMember(m_dbLists[3]->qry(), u"Magacin", Value(magacin));
        m_dbLists[3]->setData(Value());
    }
    zpv::setMember(m_dbLists[4]->qry(), u"Maska", Value(maska));
    m_dbLists[4]->setData(Value());
    for (gui::TArListBox *list : m_fixed)
        list->setData(Value());
}

void TRobFilter::setCounters(int rows, double seconds)
{
    m_infBs->setText(QString::number(rows));
    m_infVi->setText(QString::number(seconds, 'f', 2));
}

bool TRobFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)
            && m_texts.contains(static_cast<gui::TEditString *>(watched)))
            m_btnTrazi->click();
    }
    return QFrame::eventFilter(watched, event);
}

void TRobFilter::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (m_anchored)
        zpv::onResize(m_anchor);
}

namespace {

const DynTable<TRobFilter> &bindings()
{
    static const DynTable<TRobFilter> table(
        &gui::controlTable(),
        {{"Anchor", [](const TRobFilter &f) { return f.anchorValue(); }, nullptr},
         {"bTrazi", [](const TRobFilter &f) { return f.bTrazi; },
          [](TRobFilter &f, const Value &v) { f.bTrazi = v; }}},
        {{"Create", [](TRobFilter &f, std::span<const Value> a) {
              gui::applyWindowArgs(&f, a);
              f.create();
              return objectValue(&f);
          }}});
    return table;
}

} // namespace

bool TRobFilter::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::memberChildValue(this, name, out);
}

bool TRobFilter::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value);
}

bool TRobFilter::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

} // namespace zpv::robno
