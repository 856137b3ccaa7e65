#include "tlokacije.h"

#include "modules/sifarnik/formkit.h"
#include "gui/message.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/recordeditor.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/browserservices.h"
#include "gui/elementdyn.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QLabel>

namespace zpv::lokacije {

namespace {

const QString kStates = QStringLiteral(
    "select naziv||' '||sifra as naziv, sifra\r\nfrom adr_drzave\r\norder by oem2ansi(naziv);\r\n");
const QString kPlaces = QStringLiteral(
    "select m.naziv||' - '||m.sifra||' <'||o.naziv||'>' as naziv, m.sifra, m.naziv as mesto,"
    " m.opstina, m.drzava\r\n"
    "from adr_mesta m\r\n"
    "left outer join adr_opstine o on o.drzava=m.drzava and o.sifra=m.opstina\r\n"
    "where m.drzava=$DRZAVA\r\n"
    "order by oem2ansi(m.naziv);\r\n");

QLabel *label(QWidget *parent, const QString &text, QPoint lowerLeft, QSize size, int color)
{
    auto *l = new QLabel(text, parent);
    l->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    l->setAutoFillBackground(true);
    gui::setBackground(l, gui::makeRgbColor(230, 230, 230));
    if (color != 0)
        gui::setForeground(l, color);
    gui::placeChild(l, lowerLeft, size);
    return l;
}

} // namespace

// One of the two lists: its table, title words and code width.
struct TLokacije::List
{
    QString table;
    QString title;      // "M.Z." or "Ulice"
    QString deleteLead; // "Obrisati M.Z. ["
    Value qry;
    std::shared_ptr<TPgTable> ds;
    TDsBrowse *brw = nullptr;
    QLabel *header = nullptr;
};

TLokacije::TLokacije(QWidget *owner)
    : gui::TDialog(owner, QPoint(299, 131), QSize(640, 480))
    , m_mz(new List{QStringLiteral("adr_mz"),
                    QStringLiteral("M.Z."),
                    QStringLiteral("Obrisati M.Z. ["),
                    {},
                    {},
                    nullptr,
                    nullptr})
    , m_ulice(new List{QStringLiteral("adr_ulice"),
                       QStringLiteral("Ulice"),
                       QStringLiteral("Obrisati Ulicu ["),
                       {},
                       {},
                       nullptr,
                       nullptr})
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TLokacije"));
    setTitle(QStringLiteral("Sifarnik lokacija"));
    setFont(gui::platformFont(u"8.Arial"));

    gui::named(label(this, QStringLiteral("Države"), QPoint(4, 420), QSize(52, 20), 0), "LblDrzave")
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lstDrzave = gui::named(new TDsListBox(this), "LstDrzave");
    gui::placeChild(m_lstDrzave, QPoint(60, 420), QSize(220, 20));
    m_lstDrzave->setMember(u"Query", kStates);
    gui::named(sifarnik::newIcon(this, 661, QPoint(288, 416), [this] { selDrzave(); }),
               "IcoDrzave");
    gui::named(label(this, QStringLiteral("Mesta"), QPoint(320, 420), QSize(52, 20), 0), "LblMesta")
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lstMesta = gui::named(new TDsListBox(this), "LstMesta");
    gui::placeChild(m_lstMesta, QPoint(376, 420), QSize(220, 20));
    m_lstMesta->setMember(u"Query", kPlaces);
    m_lstMesta->setMember(u"Drzava", QString());
    gui::named(sifarnik::newIcon(this, 659, QPoint(604, 416), [this] { selMesta(); }), "IcoMesta");
    gui::named(new gui::TBoxRecessed(this, QPoint(4, 404), QSize(624, 4)), "StatLine");

    buildList(Kind::Mz, 4);
    buildList(Kind::Ulice, 320);

    // The home state is chosen when the window opens; its places wait for the confirmation.
    m_lstDrzave->setData(Value(QStringLiteral("688")));
}

TLokacije::~TLokacije() = default;

TLokacije::List &TLokacije::list(Kind kind) const
{
    return kind == Kind::Mz ? *m_mz : *m_ulice;
}

TPgTable &TLokacije::dataSet(Kind kind) const
{
    return *list(kind).ds;
}

TDsBrowse *TLokacije::grid(Kind kind) const
{
    return list(kind).brw;
}

QLabel *TLokacije::header(Kind kind) const
{
    return list(kind).header;
}

void TLokacije::buildList(Kind kind, int x)
{
    List &l = list(kind);
    const bool mz = kind == Kind::Mz;
    // The members of the two lists: LblMz, IcoMzAdd, ..., BrwMz and LblUlice, IcoUliAdd, ..., BrwUlice.
    const QString name = mz ? QStringLiteral("Mz") : QStringLiteral("Ulice");
    const QString icons = mz ? QStringLiteral("IcoMz") : QStringLiteral("IcoUli");
    l.header = gui::named(label(this, l.title, QPoint(x, 380), QSize(308, 20),
                                mz ? gui::makeRgbColor(255, 0, 255) : gui::makeRgbColor(255, 0, 0)),
                          u"Lbl" + name);
    l.header->setAlignment(Qt::AlignCenter);
    gui::named(sifarnik::newIcon(this, 701, QPoint(x + 104, 352), [this, kind] { add(kind); }),
               icons + u"Add");
    gui::named(sifarnik::newIcon(this, 702, QPoint(x + 140, 352), [this, kind] { upd(kind); }),
               icons + u"Upd");
    gui::named(sifarnik::newIcon(this, 703, QPoint(x + 176, 352), [this, kind] { del(kind); }),
               icons + u"Del");
    // printing lists is left to the reports
    gui::named(sifarnik::newIcon(this, 652, QPoint(x + 284, 352), [] {}), icons + u"Prn");

    l.qry = TQuery::newObject();
    TQuery *q = TQuery::from(l.qry);
    q->addLine(u"select sifra, naziv, oid");
    q->addLine(QString(u"from " + l.table));
    q->addLine(u"where drzava=$DRZAVA and mesto=$MESTO #OID");
    q->addLine(u"order by sifra;");
    q->setParam(u"Drzava", QString());
    q->setParam(u"Mesto", QString());
    l.ds = TPgTable::create(nullptr, l.qry, l.table);

    l.brw = gui::named(new TDsBrowse(this), u"Brw" + name);
    addMember(u"Qry" + name, l.qry);
    addMember(u"Ds" + name, Value(ObjectPtr(l.ds)));
    gui::placeChild(l.brw, QPoint(x, 4), QSize(308, 344));
    l.brw->dataSet = Value(ObjectPtr(l.ds));
    l.brw->fntSize = 10;
    l.brw->footter = false;
    l.brw->sizeCols = false;
    l.brw->colorSchema = QStringLiteral("BLUE");
    l.brw->colNames = {QStringLiteral("sifra"), QStringLiteral("naziv")};
    l.brw->colPictures = Value::list(mz ? 3 : 5, 40);
    l.brw->create();
}

void TLokacije::selDrzave()
{
    m_lstMesta->setMember(u"Drzava", m_lstDrzave->getData());
    m_lstMesta->setData(Value());
}

void TLokacije::selMesta()
{
    const Value mesto = m_lstMesta->getData();
    const QString name = m_lstMesta->getExtra(1).text().trimmed();
    for (Kind kind : {Kind::Mz, Kind::Ulice}) {
        List &l = list(kind);
        l.header->setText(mesto.text() + u' ' + name + u" - " + l.title);
        TQuery *q = TQuery::from(l.qry);
        q->setParam(u"Drzava", m_lstDrzave->getData());
        q->setParam(u"Mesto", mesto);
        l.ds->refresh();
    }
}

// New rows go to the place the grids show (the one last confirmed), so a state or place
// chosen but not confirmed never mixes into the row; the code comes from the database.
void TLokacije::add(Kind kind)
{
    List &l = list(kind);
    TQuery *q = TQuery::from(l.qry);
    const QString drzava = q->param(u"Drzava").text();
    const QString mesto = q->param(u"Mesto").text();
    if (drzava.isEmpty() || mesto.isEmpty()) {
        gui::inform(QStringLiteral("Izaberite državu i mesto i potvrdite izbor."),
                    QStringLiteral("Paznja"), this);
        return;
    }
    sifarnik::RecordSpec spec;
    spec.titleInsert = l.title + u" - Unos";
    spec.fields = {sifarnik::textField(u"strNaziv"_qs, u"Naziv"_qs, 40)};
    const Value record =
        sifarnik::editRecord(spec, sifarnik::EditMode::Insert, {}, {}, sifarnik::desktop(), this);
    if (record.isNil())
        return;
    TType *t = TType::from(record);
    t->set(u"Drzava", drzava);
    t->set(u"Mesto", mesto);
    l.ds->append(record);
}

void TLokacije::upd(Kind kind)
{
    List &l = list(kind);
    if (l.ds->rowCount() == 0)
        return;
    sifarnik::RecordSpec spec;
    spec.titleCorrect = l.title + u" - Ispravka";
    sifarnik::EditField naziv = sifarnik::textField(u"strNaziv"_qs, u"Naziv"_qs, 40);
    naziv.insertValue = l.ds->get(Value(QStringLiteral("naziv")));
    spec.fields = {naziv};
    const Value record =
        sifarnik::editRecord(spec, sifarnik::EditMode::Correct, {}, {}, sifarnik::desktop(), this);
    if (!record.isNil())
        l.ds->update(record);
}

void TLokacije::del(Kind kind)
{
    List &l = list(kind);
    if (l.ds->rowCount() == 0)
        return;
    const QString text = l.deleteLead + l.ds->get(Value(QStringLiteral("sifra"))).text() + u"] " +
                         l.ds->get(Value(QStringLiteral("naziv"))).text().trimmed() + u" ?";
    if (gui::ask(text, QStringLiteral("Paznja"), this))
        l.ds->remove();
}

bool TLokacije::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const struct
    {
        const char16_t *name;
        void (TLokacije::*run)(Kind);
        Kind kind;
    } actions[] = {
        {u"MzAdd", &TLokacije::add, Kind::Mz},     {u"MzUpd", &TLokacije::upd, Kind::Mz},
        {u"MzDel", &TLokacije::del, Kind::Mz},     {u"UliAdd", &TLokacije::add, Kind::Ulice},
        {u"UliUpd", &TLokacije::upd, Kind::Ulice}, {u"UliDel", &TLokacije::del, Kind::Ulice}};
    for (const auto &a : actions) {
        if (sameName(name, a.name)) {
            (this->*a.run)(a.kind);
            return true;
        }
    }
    if (sameName(name, u"SelDrzave"))
        selDrzave();
    else if (sameName(name, u"SelMesta"))
        selMesta();
    else if (sameName(name, u"MzPrn") || sameName(name, u"UliPrn") || sameName(name, u"OnFormLoad"))
        ;
    else if (sameName(name, u"Create")) {
        gui::applyWindowArgs(this, args);
        result = sifarnik::windowValue(this);
    }
    else
        return gui::TDialog::callMethod(name, args, result);
    return true;
}

} // namespace zpv::lokacije
