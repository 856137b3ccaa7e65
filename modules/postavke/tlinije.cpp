#include "tlinije.h"

#include "modules/sifarnik/formkit.h"
#include "gui/message.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/recordeditor.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/elementdyn.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui2/lookupdb.h"
#include "gui2/tdialogedit.h"
#include "platform/codeblock.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

namespace zpv::postavke {

namespace {

const QStringList kLines = {
    QStringLiteral("select status as stt, sifra, naziv, vozilo, vozac, isprava, oid"),
    QStringLiteral("from trans_linije"),
    QStringLiteral("where klijent=$KLIJENT #OID"),
    QStringLiteral("order by sifra;"),
};
const QStringList kRoute = {
    QStringLiteral("select r.poredak as rb, r.id::char(5) as psifra, p.naziv as pnaziv,"
                   " r.oj as osifra, o.naziv as onaziv, r.status as stt, r.oid"),
    QStringLiteral("from (select *"),
    QStringLiteral("from trans_rute"),
    QStringLiteral("where klijent=$KLIJENT and linija=$LINIJA #OID) r"),
    QStringLiteral("left outer join partneri p on p.sifra=r.id"),
    QStringLiteral("left outer join oj       o on o.entitet='P' and o.id=r.id and o.sifra=r.oj"),
    QStringLiteral("order by r.klijent, r.linija, r.poredak;"),
};
const QString kProposal =
    QStringLiteral("select funkcije.sifra_sledeca('root.trans_linije', 3, null, 'klijent', $1);");
// The entry also finds a partner by its web address; the correction does not.
const QString kSearchPartnerWeb =
    QStringLiteral("select naziv, pib, adresa, mesto, 'ID:'||sifra as id\r\n"
                   "from partneri\r\n"
                   "where 'ID:'||sifra=$BUFFER or sifra=$BUFFER or pib=$BUFFER or mb=$BUFFER or"
                   " to_ascii(naziv) ilike to_ascii('%@BUFFER%') or web=$BUFFER\r\n"
                   "order by oem2ansi(naziv);\r\n");
const QString kSearchPartner =
    QStringLiteral("select naziv, pib, adresa, mesto, 'ID:'||sifra as id\r\n"
                   "from partneri\r\n"
                   "where 'ID:'||sifra=$BUFFER or sifra=$BUFFER or pib=$BUFFER or mb=$BUFFER or"
                   " to_ascii(naziv) ilike to_ascii('%@BUFFER%')\r\n"
                   "order by oem2ansi(naziv);\r\n");
const QString kReturnPartner = QStringLiteral(
    "select 'ID:'||sifra as sifra, pib, naziv, adresa, mesto, rb, mb, sd, pdv_zona, pdv_obv,"
    " tip\r\nfrom partneri\r\nwhere 'ID:'||sifra=$BUFFER;\r\n");
const QString kFreeUnits = QStringLiteral(
    "select sifra||' '||naziv as naziv, sifra\r\nfrom oj\r\n"
    "where entitet='P' and id=$PARTNER and sifra not in (select oj from trans_rute where"
    " klijent=$KLIJENT and id=$PARTNER)\r\norder by sifra;\r\n");
const QString kAllUnits =
    QStringLiteral("select sifra||' '||naziv as naziv, sifra\r\nfrom oj\r\n"
                   "where entitet='P' and id=$PARTNER\r\norder by sifra;\r\n");

TDsBrowse *grid(QWidget *parent, const std::shared_ptr<TPgTable> &ds, QPoint lowerLeft, QSize size,
                const QString &scheme, const QStringList &columns, const Value &pictures)
{
    auto *brw = new TDsBrowse(parent);
    gui::placeChild(brw, lowerLeft, size);
    brw->dataSet = Value(ObjectPtr(ds));
    brw->colorSchema = scheme;
    brw->fntSize = 10;
    brw->footter = false;
    brw->sizeCols = false;
    brw->colNames = columns;
    brw->colPictures = pictures;
    return brw;
}

Value queryValue(const QString &text)
{
    Value q = TQuery::newObject();
    TQuery::from(q)->setQuery(text);
    return q;
}

QString partnerCode(const Value &selValue)
{
    QString code = member(selValue, u"sifra").text().trimmed();
    if (code.startsWith(u"ID:"))
        code = code.mid(3);
    return code;
}

} // namespace

TLinije::TLinije(QWidget *owner)
    : gui::TDialog(owner, QPoint(), QSize(640, 480))
    , m_firm(sifarnik::currentFirm())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TLinije"));
    setTitle(QStringLiteral("Transportne linije"));
    setMinMaxButtons(true, false);
    setFont(gui::platformFont(u"8.Arial"));

    m_qryLin = TQuery::newObject();
    for (const QString &line : kLines)
        TQuery::from(m_qryLin)->addLine(line);
    TQuery::from(m_qryLin)->setParam(u"Klijent", m_firm);
    m_dsLin = TPgTable::create(nullptr, m_qryLin, QStringLiteral("trans_linije"));
    m_qryRut = TQuery::newObject();
    for (const QString &line : kRoute)
        TQuery::from(m_qryRut)->addLine(line);
    TQuery::from(m_qryRut)->setParam(u"Klijent", m_firm);
    TQuery::from(m_qryRut)->setParam(u"Linija", QString());
    m_dsRut = TPgTable::create(nullptr, m_qryRut, QStringLiteral("trans_rute"));

    m_brwLin = gui::named(grid(this, m_dsLin, QPoint(4, 332), QSize(584, 116), QStringLiteral("GRAY"),
                    {u"stt"_qs, u"sifra"_qs, u"naziv"_qs, u"vozilo"_qs, u"vozac"_qs, u"isprava"_qs},
                    Value::list(Value(), 3, 40, 10, 30, 10)), "BrwLin");
    m_brwLin->itemMarked = makeBlock([this](std::span<const Value>) {
        odaberi();
        return Value();
    });
    m_brwLin->create();
    gui::named(sifarnik::newIcon(this, 701, QPoint(596, 416), [this] { linAdd(); }, {32, 32}),
               "IcoLinAdd");
    gui::named(sifarnik::newIcon(this, 702, QPoint(596, 376), [this] { linUpd(); }, {32, 32}),
               "IcoLinUpd");
    gui::named(sifarnik::newIcon(this, 703, QPoint(596, 336), [] {}, {32, 32}),
               "IcoLinDel"); // lines are never deleted here
    gui::named(new gui::TBoxRaised(this, QPoint(4, 322), QSize(624, 4)), "StatLine");
    m_brwRut = gui::named(grid(this, m_dsRut, QPoint(4, 4), QSize(584, 312), QStringLiteral("BLUE"),
                    {u"rb"_qs, u"psifra"_qs, u"pnaziv"_qs, u"osifra"_qs, u"onaziv"_qs, u"stt"_qs},
                    Value::list(u"999"_qs, 5, 20, 3, 30, Value())), "BrwRut");
    m_brwRut->keyBoard = makeBlock([this](std::span<const Value> a) {
        rutKey(a.empty() ? 0 : a[0].toInt());
        return Value();
    });
    m_brwRut->create();
    gui::named(sifarnik::newIcon(this, 701, QPoint(596, 284), [this] { rutAdd(); }, {32, 32}),
               "IcoRutAdd");
    gui::named(sifarnik::newIcon(this, 702, QPoint(596, 244), [this] { rutUpd(); }, {32, 32}),
               "IcoRutUpd");
    gui::named(sifarnik::newIcon(this, 703, QPoint(596, 204), [this] { rutDel(); }, {32, 32}),
               "IcoRutDel");
    gui::named(sifarnik::newIcon(this, 652, QPoint(596, 164), [] {}, {32, 32}),
               "IcoRutPrn"); // the route is printed from the reports

    odaberi();
    addMember(QStringLiteral("DsLin"), Value(ObjectPtr(m_dsLin)));
    addMember(QStringLiteral("DsRut"), Value(ObjectPtr(m_dsRut)));
    addMember(QStringLiteral("QryLin"), m_qryLin);
    addMember(QStringLiteral("QryRut"), m_qryRut);
}

TLinije::~TLinije() = default;

void TLinije::odaberi()
{
    TQuery::from(m_qryRut)->setParam(u"Linija", m_dsLin->get(Value(u"sifra"_qs)).text());
    m_dsRut->refresh();
}

// The code is the server's: the proposal left as it was is saved as none and the line's code
// trigger gives the next free one (two workstations adding at once get one each); a code typed
// by hand that another took meanwhile is refused by the key of firm and code.
void TLinije::linAdd()
{
    const Result<Value> next = shownValue(nullptr, kProposal, {m_firm});
    if (!next)
        return;
    const QString proposed = next.value().text().trimmed();
    using sifarnik::textField;
    sifarnik::EditField sifra = textField(u"strSifra"_qs, u"Sifra"_qs, 3);
    sifra.insertValue = proposed.leftJustified(3, u' ');
    sifarnik::RecordSpec spec;
    spec.titleInsert = QStringLiteral("Linija - Unos");
    spec.fields = {sifra, textField(u"strNaziv"_qs, u"Naziv"_qs, 40),
                   textField(u"strVozilo"_qs, u"Vozilo"_qs, 10),
                   textField(u"strVozac"_qs, u"Vozac"_qs, 30),
                   textField(u"strIsprava"_qs, u"Isprava"_qs, 10)};
    const Value record =
        sifarnik::editRecord(spec, sifarnik::EditMode::Insert, {}, {}, sifarnik::desktop(), this);
    if (record.isNil())
        return;
    TType::from(record)->set(u"Klijent", m_firm);
    if (!proposed.isEmpty() && TType::from(record)->get(u"Sifra").text().trimmed() == proposed)
        TType::from(record)->set(u"Sifra", Value(QString()));
    if (m_dsLin->append(record))
        odaberi();
}

void TLinije::linUpd()
{
    if (m_dsLin->rowCount() == 0)
        return;
    using sifarnik::textField;
    sifarnik::RecordSpec spec;
    spec.titleCorrect = QStringLiteral("Linija - Ispravka");
    for (const auto &[name, caption] : {std::pair{u"strNaziv"_qs, u"Naziv"_qs},
                                        {u"strVozilo"_qs, u"Vozilo"_qs},
                                        {u"strVozac"_qs, u"Vozac"_qs},
                                        {u"strIsprava"_qs, u"Isprava"_qs}}) {
        sifarnik::EditField f = textField(name, caption, 0);
        f.insertValue = m_dsLin->get(Value(f.column));
        spec.fields << f;
    }
    const Value record =
        sifarnik::editRecord(spec, sifarnik::EditMode::Correct, {}, {}, sifarnik::desktop(), this);
    if (!record.isNil())
        m_dsLin->update(record);
}

Value TLinije::editRoute(bool insert)
{
    Value partners = TType::newObject();
    TType *p = TType::from(partners);
    p->set(u"QuerySearch", insert ? kSearchPartnerWeb : kSearchPartner);
    p->set(u"QueryReturn", kReturnPartner);
    const QString storedPartner = insert ? QString() : m_dsRut->get(Value(u"psifra"_qs)).text();
    const QString storedUnit = insert ? QString() : m_dsRut->get(Value(u"osifra"_qs)).text();

    Value units = queryValue(insert ? kFreeUnits : kAllUnits);
    TQuery::from(units)->setParam(u"Klijent", m_firm);
    TQuery::from(units)->setParam(u"Partner", storedPartner);

    sifarnik::EditField partner = sifarnik::textField(u"selPartner"_qs, u"Partner"_qs, 0);
    partner.insertValue =
        storedPartner.trimmed().isEmpty() ? Value() : Value(u"ID:" + storedPartner);
    partner.source = partners;
    partner.result = u"Id"_qs;
    partner.onLeave = [storedPartner, storedUnit](modina2::TDialogEdit &d) {
        const QString code = partnerCode(d.valueOf(d.idByItem(Value(u"selPartner"_qs))));
        Dyn *list = d.controlDyn(d.idByItem(Value(u"qryOj"_qs)));
        if (!list)
            return;
        list->setMember(u"Partner", code);
        Value ignored;
        list->callMethod(u"SetData", {}, ignored);
        // Found again, the stored partner keeps its stored unit.
        if (!storedPartner.isEmpty() && code.left(5) == storedPartner.left(5)) {
            const Value args[] = {Value(storedUnit), Value(false)};
            list->callMethod(u"SetData", args, ignored);
        }
    };
    sifarnik::EditField oj = sifarnik::textField(u"qryOj"_qs, u"Oj"_qs, 0);
    oj.insertValue = storedUnit;
    oj.source = units;
    sifarnik::EditField poredak =
        sifarnik::textField(u"numPoredak"_qs, u"Poredak"_qs, 0, u"999"_qs);
    poredak.insertValue = insert ? Value(0) : m_dsRut->get(Value(u"rb"_qs));

    sifarnik::RecordSpec spec;
    spec.titleInsert = QStringLiteral("Ruta - Unos");
    spec.titleCorrect = QStringLiteral("Ruta - Ispravka");
    spec.fields = {partner, oj, poredak};
    const Value out = sifarnik::editRecord(
        spec, insert ? sifarnik::EditMode::Insert : sifarnik::EditMode::Correct, {}, {},
        sifarnik::desktop(), this);
    if (out.isNil())
        return {};
    Value record = TType::newObject();
    TType *r = TType::from(record);
    const QString code = partnerCode(member(out, u"Id").isObject() ? member(out, u"Id") : Value());
    r->set(u"Id", code.isEmpty() ? Value() : Value(code));
    r->set(u"Oj", member(out, u"Oj").isNil() ? Value(QString()) : member(out, u"Oj"));
    r->set(u"Poredak", member(out, u"Poredak"));
    return record;
}

void TLinije::rutAdd()
{
    if (m_dsLin->rowCount() == 0)
        return;
    const Value record = editRoute(true);
    if (record.isNil())
        return;
    TType::from(record)->set(u"Klijent", m_firm);
    TType::from(record)->set(u"Linija", m_dsLin->get(Value(u"sifra"_qs)).text());
    m_dsRut->append(record);
}

void TLinije::rutUpd()
{
    if (m_dsRut->rowCount() == 0)
        return;
    const Value record = editRoute(false);
    if (!record.isNil())
        m_dsRut->update(record);
}

void TLinije::rutRut()
{
    if (m_dsRut->rowCount() == 0)
        return;
    sifarnik::EditField poredak =
        sifarnik::textField(u"numPoredak"_qs, u"Poredak"_qs, 0, u"999"_qs);
    poredak.insertValue = m_dsRut->get(Value(u"rb"_qs));
    sifarnik::RecordSpec spec;
    spec.titleCorrect = QStringLiteral("Ruta - Ispravka");
    spec.fields = {poredak};
    const Value record =
        sifarnik::editRecord(spec, sifarnik::EditMode::Correct, {}, {}, sifarnik::desktop(), this);
    if (!record.isNil())
        m_dsRut->update(record);
}

void TLinije::rutDel()
{
    if (m_dsRut->rowCount() == 0)
        return;
    if (gui::ask(QStringLiteral("Obrisati rutu ?"), QStringLiteral("Paznja"), this))
        m_dsRut->remove();
}

void TLinije::rutKey(int key)
{
    if (key == gui::key::Enter)
        rutAdd();
    else if (key == gui::key::Insert)
        rutRut();
    else if (key == gui::key::Delete)
        rutDel();
}

bool TLinije::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const struct
    {
        const char16_t *name;
        void (TLinije::*run)();
    } actions[] = {{u"Odaberi", &TLinije::odaberi}, {u"LinAdd", &TLinije::linAdd},
                   {u"LinUpd", &TLinije::linUpd},   {u"RutAdd", &TLinije::rutAdd},
                   {u"RutUpd", &TLinije::rutUpd},   {u"RutRut", &TLinije::rutRut},
                   {u"RutDel", &TLinije::rutDel}};
    for (const auto &a : actions) {
        if (sameName(name, a.name)) {
            (this->*a.run)();
            return true;
        }
    }
    if (sameName(name, u"RutKey"))
        rutKey(args.empty() ? 0 : args[0].toInt());
    else if (sameName(name, u"LinDel") || sameName(name, u"RutPrn") || sameName(name, u"LinKey") ||
             sameName(name, u"OnFormLoad"))
        ;
    else if (sameName(name, u"Create")) {
        gui::applyWindowArgs(this, args);
        result = sifarnik::windowValue(this);
    }
    else
        return gui::TDialog::callMethod(name, args, result);
    return true;
}

} // namespace zpv::postavke
