#include "modules/bezbednost/tbezbvd.h"

#include "modules/bezbednost/bezbednostdb.h"
#include "modules/bezbednost/formparts.h"
#include "modules/bezbednost/listparts.h"

#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/icons.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"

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

TBezbVd::TBezbVd(QWidget *owner, const Value &group) : gui::TDialog(owner, {284, 210}, {640, 400})
{
    setClassName(QStringLiteral("TBezbVd"));
    setTitle(QStringLiteral("VD - Grupe"));
    setFont(gui::platformFont(u"8.Arial"));
    QString naziv;
    if (const TType *g = TType::from(group)) {
        m_grupa = g->get(u"sifra").text();
        naziv = g->get(u"naziv").text();
    }
    m_tree = itemTree(this, {4, 4}, {228, 356});
    m_tree->setRootIsDecorated(false);
    m_icoAdd = new gui::TIcon(this, {238, 284}, {32, 32}, 661);
    m_icoDel = new gui::TIcon(this, {238, 244}, {32, 32}, 660);
    m_icoAdd->activate = action([this] { add(); });
    m_icoDel->activate = action([this] { del(); });

    m_qry = queryObject({u"select d.*, v.naziv",
                         u"from (select grupa, vd, ievent::char(6) as unos, uevent::char(15) as ispr, "
                         u"devent::char(6) as bris, status, oid",
                         u"from korisnik_grupa_vd", u"where grupa=$GRUPA #OID) d",
                         u"left outer join vd v on v.sifra=d.vd", u"order by d.vd;"});
    TQuery::from(m_qry)->setParam(u"GRUPA", QStringLiteral("***"));
    m_ds = TPgTable::create(db(), m_qry, QStringLiteral("root.korisnik_grupa_vd"));
    m_brw = listGrid(this, m_ds, {276, 4}, {316, 356},
                     {QStringLiteral("GRAY"), 8,
                      {QStringLiteral("vd"), QStringLiteral("unos"), QStringLiteral("ispr"), QStringLiteral("bris"),
                       QStringLiteral("status")},
                      Value::list(3, 6, 15, 6, QString())});
    m_icoUpd = new gui::TIcon(this, {596, 284}, {32, 32}, 702);
    m_icoUpd->activate = action([this] { upd(); });

    setTitle(u'[' + m_grupa + QStringLiteral("] ") + naziv.trimmed() + QStringLiteral(" - Grupa Vd"));
    load();
    TQuery::from(m_qry)->setParam(u"GRUPA", m_grupa);
    m_ds->refresh();
}

void TBezbVd::load()
{
    forEachRow(QStringLiteral("select '*'::char(3) as sifra, 'Sva dokumenta'::char(30) as naziv\r\nunion\r\n"
                              "select sifra, naziv\r\nfrom vd\r\norder by sifra;"),
               [&](const TResult &r, int row) {
                   const QString code = r.rawText(row, 0);
                   auto *item = new QTreeWidgetItem(
                       m_tree, {u'[' + code + QStringLiteral("] ") + r.rawText(row, 1).leftJustified(30, u' ', true)});
                   item->setIcon(0, gui::icon(602));
                   item->setData(0, Qt::UserRole, code);
               });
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

TBezbVdEdit::TBezbVdEdit(QWidget *owner, std::shared_ptr<TPgTable> ds)
    : gui::TDialog(owner, {474, 341}, {355, 260}), m_ds(std::move(ds))
{
    setClassName(QStringLiteral("TBezbVdEdit"));
    setTitle(QStringLiteral("Ispravka sigurnosti"));
    setFont(gui::platformFont(u"8.Arial"));
    rowLabel(QStringLiteral("Vd"), this, {4, 200}, {32, 20});
    m_infVd = new QLineEdit(this);
    m_infVd->setReadOnly(true);
    gui::placeChild(m_infVd, {40, 200}, {32, 20});
    m_infNaziv = new QLineEdit(this);
    m_infNaziv->setReadOnly(true);
    gui::placeChild(m_infNaziv, {76, 200}, {216, 20});
    m_chkStatus = new QCheckBox(QStringLiteral("Stt"), this);
    gui::placeChild(m_chkStatus, {300, 200}, {40, 20});

    // Three bands, each with its caption and its boxes on a colour of its own.
    struct Band
    {
        const char16_t *caption;
        QStringList captions;
        QList<int> x;
        QColor colour;
    };
    const Band bands[] = {
        {u"Unos", kStates, {8, 152, 300}, QColor(220, 240, 220)},
        {u"Ispravka", {QStringLiteral("U : U"), QStringLiteral("U : N"), QStringLiteral("N : N"),
                       QStringLiteral("N : K"), QStringLiteral("K : K")}, {8, 76, 152, 224, 300}, QColor(220, 230, 250)},
        {u"Brisanje", kStates, {8, 152, 300}, QColor(250, 225, 220)},
    };
    int y = 172;
    for (const Band &band : bands) {
        auto *caption = new QLabel(QString::fromUtf16(band.caption), this);
        caption->setAlignment(Qt::AlignCenter);
        caption->setAutoFillBackground(true);
        QPalette p = caption->palette();
        p.setColor(QPalette::Window, band.colour);
        caption->setPalette(p);
        gui::placeChild(caption, {8, y}, {332, 20});
        for (int i = 0; i < band.captions.size(); ++i) {
            auto *box = new QCheckBox(band.captions.at(i), this);
            box->setAutoFillBackground(true);
            box->setPalette(p);
            gui::placeChild(box, {band.x.at(i), y - 22}, {56, 20});
            connect(box, &QCheckBox::clicked, this, [this] { m_btnPrimeni->setEnabled(true); });
            m_boxes << box;
        }
        y -= 48;
    }
    connect(m_chkStatus, &QCheckBox::clicked, this, [this] { m_btnPrimeni->setEnabled(true); });
    new gui::TBoxRaised(this, {8, 36}, {332, 4});
    m_btnPrimeni = new QPushButton(QStringLiteral("Primeni"), this);
    gui::placeChild(m_btnPrimeni, {120, 6}, {100, 24});
    m_btnKraj = new QPushButton(QStringLiteral("Zavrsi"), this);
    gui::placeChild(m_btnKraj, {240, 6}, {100, 24});
    connect(m_btnPrimeni, &QPushButton::clicked, this, [this] { primeni(); });
    connect(m_btnKraj, &QPushButton::clicked, this, [this] { setModalResult(2); });
    onFormLoad();
}

void TBezbVdEdit::onFormLoad()
{
    m_btnPrimeni->setEnabled(false);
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
    m_ds->update(Value::list(QStringLiteral("ievent"), QStringLiteral("uevent"), QStringLiteral("devent"),
                             QStringLiteral("status")),
                 Value::list(eventString(m_boxes.mid(0, 3), kStates), eventString(m_boxes.mid(3, 5), kPairs),
                             eventString(m_boxes.mid(8, 3), kStates), m_chkStatus->isChecked()));
    m_btnPrimeni->setEnabled(false);
}

} // namespace zpv::bezbednost
