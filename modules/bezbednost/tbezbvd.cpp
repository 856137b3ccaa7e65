#include "modules/bezbednost/tbezbvd.h"

#include "modules/bezbednost/bezbednostdb.h"
#include "modules/bezbednost/formparts.h"
#include "modules/bezbednost/listparts.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "modules/sifarnik/formkit.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/icons.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/dyncall.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace zpv::bezbednost {

namespace {

const QStringList kStates{QStringLiteral("U"), QStringLiteral("N"), QStringLiteral("K")};
const QStringList kPairs{QStringLiteral("UU"), QStringLiteral("UN"), QStringLiteral("NN"), QStringLiteral("NK"),
                         QStringLiteral("KK")};

} // namespace

QString eventString(const QList<QCheckBox *> &boxes, const QStringList &tokens)
{
    QStringList on;
    for (int i = 0; i < tokens.size(); ++i)
        if (boxes.at(i)->isChecked())
            on << tokens.at(i);
    return on.join(u',');
}

TBezbVd::TBezbVd(QWidget *owner, const Value &group) : TBezbVd(owner)
{
    if (const TType *g = TType::from(group))
        TType::from(m_inpParam)->setData(g->getData());
    create();
}

TBezbVd::TBezbVd(QWidget *owner)
    : gui::TDialog(owner, {284, 210}, {640, 400}), m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TBezbVd"));
    setTitle(QStringLiteral("VD - Grupe"));
    setFont(gui::platformFont(u"8.Arial"));
    m_tree = gui::named(itemTree(this, {4, 4}, {228, 356}), "Tree");
    m_tree->setRootIsDecorated(false);
    m_icoAdd =
        gui::named(sifarnik::newIcon(this, 661, {238, 284}, [this] { add(); }, {32, 32}), "IcoAdd");
    m_icoDel =
        gui::named(sifarnik::newIcon(this, 660, {238, 244}, [this] { del(); }, {32, 32}), "IcoDel");

    // NOLINTBEGIN(bugprone-suspicious-missing-comma): SQL lines split for width
    m_qry = queryObject({u"select d.*, v.naziv",
                         u"from (select grupa, vd, ievent::char(6) as unos, uevent::char(15) as ispr, "
                         u"devent::char(6) as bris, status, oid",
                         u"from korisnik_grupa_vd", u"where grupa=$GRUPA #OID) d",
                         u"left outer join vd v on v.sifra=d.vd", u"order by d.vd;"});
    // NOLINTEND(bugprone-suspicious-missing-comma)
    TQuery::from(m_qry)->setParam(u"GRUPA", QStringLiteral("***"));
    m_ds = TPgTable::create(nullptr, m_qry, QStringLiteral("root.korisnik_grupa_vd"));
    m_brw = listGrid(this, m_ds, {276, 4}, {316, 356},
                     {QStringLiteral("GRAY"), 8,
                      {QStringLiteral("vd"), QStringLiteral("unos"), QStringLiteral("ispr"), QStringLiteral("bris"),
                       QStringLiteral("status")},
                      Value::list(3, 6, 15, 6, QString())});
    m_icoUpd =
        gui::named(sifarnik::newIcon(this, 702, {596, 284}, [this] { upd(); }, {32, 32}), "IcoUpd");
}

void TBezbVd::create()
{
    m_grupa = TType::from(m_inpParam)->get(u"sifra").text();
    onFormLoad();
}

void TBezbVd::onFormLoad()
{
    setTitle(u'[' + m_grupa + QStringLiteral("] ") + TType::from(m_inpParam)->get(u"naziv").text().trimmed()
             + QStringLiteral(" - Grupa Vd"));
    load();
    TQuery::from(m_qry)->setParam(u"GRUPA", m_grupa);
    m_ds->refresh();
}

namespace {

const DynTable<TBezbVd> &vdNames()
{
    static const DynTable<TBezbVd> table(
        {{"InpParam", [](const TBezbVd &w) { return w.inpParam(); }, nullptr},
         {"Qry", [](const TBezbVd &w) { return w.query(); }, nullptr},
         {"Ds", [](const TBezbVd &w) { return Value(ObjectPtr(w.dataSet())); }, nullptr},
         {"Brw", [](const TBezbVd &w) { return objectValue(w.browse()); }, nullptr}},
        {{"Create", gui::createCall<TBezbVd>},
         {"OnFormLoad", dynCall<&TBezbVd::onFormLoad>},
         {"Load", dynCall<&TBezbVd::load>},
         {"Add", dynCall<&TBezbVd::add>},
         {"Upd", dynCall<&TBezbVd::upd>},
         {"Del", dynCall<&TBezbVd::del>}});
    return table;
}

const DynTable<TBezbVdEdit> &editNames()
{
    static const DynTable<TBezbVdEdit> table(
        {{"InpParam", [](const TBezbVdEdit &w) { return w.inpParam(); }, nullptr}},
        {{"Create", gui::createCall<TBezbVdEdit>},
         {"OnFormLoad", dynCall<&TBezbVdEdit::onFormLoad>},
         {"Primeni", dynCall<&TBezbVdEdit::primeni>}});
    return table;
}

} // namespace

bool TBezbVd::getMember(QStringView name, Value &out) const
{
    return vdNames().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TBezbVd::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return vdNames().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

bool TBezbVdEdit::getMember(QStringView name, Value &out) const
{
    return editNames().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TBezbVdEdit::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return editNames().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

void TBezbVd::load()
{
    m_tree->clear();
    const auto read = shownQuery(
        nullptr, QStringLiteral(
                     "select '*'::char(3) as sifra, 'Sva dokumenta'::char(30) as naziv\r\nunion\r\n"
                     "select sifra, naziv\r\nfrom vd\r\norder by sifra;"));
    if (!read)
        return;
    for (int row = 0; row < read.value()->rows(); ++row) {
        const QString code = read.value()->rawText(row, 0);
        auto *item = new QTreeWidgetItem(
            m_tree, {u'[' + code + QStringLiteral("] ") +
                     read.value()->rawText(row, 1).leftJustified(30, u' ', true)});
        item->setIcon(0, gui::icon(602));
        item->setData(0, Qt::UserRole, code);
    }
}

void TBezbVd::add()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    const QString code = item->data(0, Qt::UserRole).toString();
    addRightFor(*m_ds, m_tree, QStringLiteral("vd"), code,
                QStringLiteral("Grupa već ima pravo za ovu vrstu dokumenta."),
                Value::list(QStringLiteral("grupa"), QStringLiteral("vd"), QStringLiteral("ievent"),
                            QStringLiteral("uevent"), QStringLiteral("devent"), QStringLiteral("status")),
                Value::list(m_grupa, code, QStringLiteral("U,N"), QStringLiteral("UU,UN,NN,NK"), QStringLiteral("U,N"),
                            true));
}

void TBezbVd::upd()
{
    if (m_ds->rowCount() == 0)
        return;
    TBezbVdEdit dlg(this, m_ds);
    centerOn(&dlg, this);
    dlg.showModal(dlg.statusBox());
    m_brw->refreshCurrent();
}

void TBezbVd::del()
{
    if (m_ds->rowCount() == 0)
        return;
    m_ds->remove();
}

TBezbVdEdit::TBezbVdEdit(QWidget *owner, std::shared_ptr<TPgTable> ds) : TBezbVdEdit(owner)
{
    TType::from(m_inpParam)->set(u"Ds", Value(ObjectPtr(std::move(ds))));
    create();
}

TBezbVdEdit::TBezbVdEdit(QWidget *owner)
    : gui::TDialog(owner, {474, 341}, {355, 260}), m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TBezbVdEdit"));
    setTitle(QStringLiteral("Ispravka sigurnosti"));
    setFont(gui::platformFont(u"8.Arial"));
    gui::named(rowLabel(QStringLiteral("Vd"), this, {4, 200}, {32, 20}), "LblVd");
    m_infVd = gui::named(new QLineEdit(this), "InfVd");
    m_infVd->setReadOnly(true);
    gui::placeChild(m_infVd, {40, 200}, {32, 20});
    m_infNaziv = gui::named(new QLineEdit(this), "InfNaziv");
    m_infNaziv->setReadOnly(true);
    gui::placeChild(m_infNaziv, {76, 200}, {216, 20});
    m_chkStatus = gui::named(new QCheckBox(QStringLiteral("Stt"), this), "ChkStatus");
    gui::placeChild(m_chkStatus, {300, 200}, {40, 20});

    // Three bands, each with its caption and its boxes on a colour of its own.
    struct Band
    {
        const char16_t *caption;
        const char *name;
        const char *prefix;
        QStringList captions;
        QList<int> x;
        QColor colour;
    };
    const Band bands[] = {
        {u"Unos", "LblUnos", "ChkI_", kStates, {8, 152, 300}, QColor(220, 240, 220)},
        {u"Ispravka", "LblIspr", "ChkU_", {QStringLiteral("U : U"), QStringLiteral("U : N"), QStringLiteral("N : N"),
                       QStringLiteral("N : K"), QStringLiteral("K : K")}, {8, 76, 152, 224, 300}, QColor(220, 230, 250)},
        {u"Brisanje", "LblBris", "ChkD_", kStates, {8, 152, 300}, QColor(250, 225, 220)},
    };
    int y = 172;
    for (const Band &band : bands) {
        auto *caption = gui::named(new QLabel(QString::fromUtf16(band.caption), this), band.name);
        caption->setAlignment(Qt::AlignCenter);
        caption->setAutoFillBackground(true);
        QPalette p = caption->palette();
        p.setColor(QPalette::Window, band.colour);
        caption->setPalette(p);
        gui::placeChild(caption, {8, y}, {332, 20});
        for (int i = 0; i < band.captions.size(); ++i) {
            auto *box = gui::named(new QCheckBox(band.captions.at(i), this),
                                   QLatin1String(band.prefix) + QString(band.captions.at(i)).remove(u' ').remove(u':'));
            box->setAutoFillBackground(true);
            box->setPalette(p);
            gui::placeChild(box, {band.x.at(i), y - 22}, {56, 20});
            connect(box, &QCheckBox::clicked, this, [this] { m_btnPrimeni->setEnabled(true); });
            m_boxes << box;
        }
        y -= 48;
    }
    connect(m_chkStatus, &QCheckBox::clicked, this, [this] { m_btnPrimeni->setEnabled(true); });
    gui::named(new gui::TBoxRaised(this, {8, 36}, {332, 4}), "StatLine");
    m_btnPrimeni = gui::newButton(this, QStringLiteral("Primeni"), {120, 6}, {100, 24}, {},
                                  "BtnPrimeni", [this] { primeni(); });
    m_btnKraj = gui::newButton(this, QStringLiteral("Zavrsi"), {240, 6}, {100, 24}, {}, "BtnKraj",
                               [this] { setModalResult(2); });
}

void TBezbVdEdit::create()
{
    m_ds = std::dynamic_pointer_cast<TPgTable>(TType::from(m_inpParam)->get(u"Ds").object());
    onFormLoad();
}

void TBezbVdEdit::onFormLoad()
{
    m_btnPrimeni->setEnabled(false);
    // A cursor without a row to edit shows nothing and writes nothing.
    if (!m_ds || m_ds->rowCount() == 0)
        return;
    const auto field = [this](const char16_t *name) { return m_ds->get(Value(QString::fromUtf16(name))); };
    m_infVd->setText(field(u"vd").text());
    m_infNaziv->setText(field(u"naziv").text());
    m_chkStatus->setChecked(field(u"status").logical());
    const QString unos = field(u"unos").text();
    const QString ispr = field(u"ispr").text();
    const QString bris = field(u"bris").text();
    for (int i = 0; i < 3; ++i) {
        m_boxes.at(i)->setChecked(unos.contains(kStates.at(i)));
        m_boxes.at(8 + i)->setChecked(bris.contains(kStates.at(i)));
    }
    for (int i = 0; i < 5; ++i)
        m_boxes.at(3 + i)->setChecked(ispr.contains(kPairs.at(i)));
}

void TBezbVdEdit::primeni()
{
    if (!m_ds || m_ds->rowCount() == 0)
        return;
    m_ds->update(Value::list(QStringLiteral("ievent"), QStringLiteral("uevent"), QStringLiteral("devent"),
                             QStringLiteral("status")),
                 Value::list(eventString(m_boxes.mid(0, 3), kStates), eventString(m_boxes.mid(3, 5), kPairs),
                             eventString(m_boxes.mid(8, 3), kStates), m_chkStatus->isChecked()));
    m_btnPrimeni->setEnabled(false);
}

} // namespace zpv::bezbednost
