#include "modules/artikli/tsifarnik.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui2/tdialogedit.h"
#include "modules/artikli/itemwindow.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/gui/fonts.h"

namespace zpv::artikli {

using namespace sifarnik;

namespace {

struct Spec
{
    const char *table;
    const char *title;
    QStringList select;
    QStringList where;
    QStringList columns;
    ValueList widths;
    const char *addTitle;
    const char *fixTitle;
    const char *codeCaption;
    int codeWidth;
    const char *codePicture;
    const char *nameCaption;
    const char *askStart;
    QString useCount; // the rows using a code: $1 the code (and $2 the catalogue of the groups)
    const char *refusal;
};

const Spec &spec(Codebook kind)
{
    static const Spec org{"artikli_org",
                          "",
                          {"select sifra, naziv, status, oid", "from artikli_org"},
                          {"where maska=$MASKA #OID"},
                          {"sifra", "naziv", "status"},
                          {Value(2), Value(30), Value()},
                          "Org.Grupa artikala:[UNOS]",
                          "Org.Grupa artikala: ",
                          "Sifra grupe",
                          2,
                          "@N",
                          "Naziv grupe",
                          "Obrisati grupu artikala: [",
                          "from artikli where org_grp=$1 and maska=$2",
                          "Org.Grupa artikala je u upotrebi.\r\nBrisanje grupe nije moguce."};
    static const Spec grp{"artikli_grp",
                          "Grupe artikala",
                          {"select sifra, naziv, vaga, status, oid", "from artikli_grp"},
                          {"where True #OID"},
                          {"sifra", "naziv", "vaga", "status"},
                          {Value(3), Value(30), Value(), Value()},
                          "Grupe artikala:[UNOS]",
                          "Grupe artikala: ",
                          "Sifra",
                          3,
                          "@!",
                          "Naziv",
                          "Obrisati grupu artikala: [",
                          "from artikli_lnk where grupa=$1",
                          "Grupa artikala je u upotrebi.\r\nBrisanje grupe nije moguce."};
    static const Spec tip{"artikli_tip",
                          "Tipovi artikala",
                          {"select sifra, naziv, status, oid", "from artikli_tip"},
                          {"where True #OID"},
                          {"sifra", "naziv", "status"},
                          {Value(1), Value(30), Value()},
                          "Tipovi artikala:[UNOS]",
                          "Tipovi artikala: ",
                          "Sifra tipa",
                          1,
                          "@!@A",
                          "Naziv tipa",
                          "Obrisati tip artikala: [",
                          "from artikli where tip=$1",
                          "Tip artikala je u upotrebi.\r\nBrisanje tipa nije moguce."};
    return kind == Codebook::Org ? org : kind == Codebook::Grp ? grp : tip;
}

void addField(modina2::TDialogEdit &d, const char *name, const Value &start, const char *caption,
              const char *picture = nullptr)
{
    ValueList args{Value(QString::fromLatin1(name)), start, Value(), Value(QString::fromUtf8(caption))};
    if (picture)
        args.insert(args.end(), {Value(), Value(), Value(QString::fromLatin1(picture))});
    d.addCtrl(args);
}

} // namespace

TSifarnik::TSifarnik(Codebook kind, QWidget *owner)
    : gui::TDialog(owner, QPoint(282, 319), QSize(428, 300))
    , m_kind(kind)
    , m_inpParam(TType::newObject())
{
    const Spec &s = spec(kind);
    setClassName(kind == Codebook::Org ? QStringLiteral("TArtikliOrg")
                 : kind == Codebook::Grp ? QStringLiteral("TArtikliGrp") : QStringLiteral("TArtikliTip"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QString::fromUtf8(s.title));
    m_qry = newQuery(s.select + s.where + QStringList{"order by sifra;"}, {{"Maska", Value(QString())}});
    m_ds = newCursor(m_qry, QString::fromLatin1(s.table));
    m_ds->load();
}

TSifarnik::~TSifarnik() = default;

void TSifarnik::create()
{
    const Spec &s = spec(m_kind);
    m_brw = gui::named(newGrid(this, m_ds, {QStringLiteral("GRAY"), s.columns, s.widths}, QPoint(4, 4), QSize(372, 256)), "Brw");
    m_brw->itemSelected = makeBlock([this](std::span<const Value>) {
        grpUpd();
        return Value();
    });
    m_brw->create();
    gui::named(newIcon(this, 701, {384, 228}, [this] { grpAdd(); }, {32, 32}), "IcoAdd");
    gui::named(newIcon(this, 702, {384, 184}, [this] { grpUpd(); }, {32, 32}), "IcoUpd");
    gui::named(newIcon(this, 703, {384, 140}, [this] { grpDel(); }, {32, 32}), "IcoDel");
    gui::named(newIcon(this, 652, {384, 4}, [] {}, {32, 32}), "IcoPrn");
    onFormLoad();
}

QString TSifarnik::input(QStringView name) const
{
    return TType::from(m_inpParam)->get(name).toDisplayString();
}

void TSifarnik::onFormLoad()
{
    if (m_kind != Codebook::Org)
        return;
    setTitle(QStringLiteral("OrgGrpe [") + input(u"Maska") + QStringLiteral("] ") + input(u"Naziv").trimmed());
    setQueryParam(m_qry, u"Maska", Value(input(u"Maska")));
    m_ds->refresh();
}

const DynTable<TSifarnik> &TSifarnik::names()
{
    static const DynTable<TSifarnik> table(
        {{"Qry", [](const TSifarnik &w) { return w.m_qry; }, nullptr},
         {"Ds", [](const TSifarnik &w) { return Value(ObjectPtr(w.m_ds)); }, nullptr}},
        {{"Create", gui::createCall<TSifarnik>},
         {"OnFormLoad", dynCall<&TSifarnik::onFormLoad>},
         {"GrpAdd", dynCall<&TSifarnik::grpAdd>},
         {"GrpUpd", dynCall<&TSifarnik::grpUpd>},
         {"GrpDel", dynCall<&TSifarnik::grpDel>},
         {"GrpPrn", [](TSifarnik &, std::span<const Value>) { return Value(); }}});
    return table;
}

bool TSifarnik::getMember(QStringView name, Value &out) const
{
    // Only the organisational groups belong to one catalogue.
    if (m_kind == Codebook::Org && sameName(name, u"InpParam")) {
        out = m_inpParam;
        return true;
    }
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TSifarnik::setMember(QStringView name, const Value &value)
{
    return gui::TDialog::setMember(name, value);
}

bool TSifarnik::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

QString TSifarnik::proposedCode() const
{
    if (m_kind != Codebook::Org)
        return {};
    // Code 99 of a catalogue is kept for its own use; the others are numbered by the server.
    const Result<Value> next = shownValue(
        nullptr,
        QStringLiteral("select funkcije.sifra_sledeca('root.artikli_org', 2, 98, 'maska', $1);"),
        {input(u"Maska")});
    return next ? next.value().text().trimmed() : QString();
}

void TSifarnik::grpAdd()
{
    const Spec &s = spec(m_kind);
    modina2::TDialogEdit d(this);
    d.setTitle(QString::fromUtf8(s.addTitle));
    const QString proposed = proposedCode();
    const QString start = m_kind == Codebook::Org ? proposed : QString(s.codeWidth, u' ');
    addField(d, "strSifra", Value(start), s.codeCaption, s.codePicture);
    addField(d, "strNaziv", Value(QString(30, u' ')), s.nameCaption);
    if (m_kind == Codebook::Grp)
        addField(d, "logVaga", Value(false), "Meraza");
    addField(d, "logStatus", Value(true), "Status");
    d.create();
    centerOn(&d, this);
    if (!d.showModal())
        return;
    const Value rec = d.getData();
    ValueList names{Value("sifra"), Value("naziv")};
    // An organisational group's proposal left as it was is the server's to give (its code
    // trigger): two workstations adding at once get one code each.
    const Value code = member(rec, u"strSifra");
    const bool leftToServer = !proposed.isEmpty() && code.text().trimmed() == proposed;
    ValueList values{leftToServer ? Value(QString()) : code, member(rec, u"strNaziv")};
    if (m_kind == Codebook::Org) {
        names.insert(names.begin(), Value("maska"));
        values.insert(values.begin(), Value(input(u"Maska")));
    }
    if (m_kind == Codebook::Grp) {
        names.push_back(Value("vaga"));
        values.push_back(member(rec, u"logVaga"));
    }
    names.push_back(Value("status"));
    values.push_back(member(rec, u"logStatus"));
    m_ds->append(Value::array(names), Value::array(values));
}

void TSifarnik::grpUpd()
{
    if (!m_ds->rowCount())
        return;
    const Spec &s = spec(m_kind);
    modina2::TDialogEdit d(this);
    d.setTitle(QString::fromUtf8(s.fixTitle) + m_ds->get(Value("sifra")).toDisplayString() + QStringLiteral(" [ISPRAVKA]"));
    addField(d, "strNaziv", m_ds->get(Value("naziv")), s.nameCaption);
    if (m_kind == Codebook::Grp)
        addField(d, "logVaga", m_ds->get(Value("vaga")), "Meraza");
    addField(d, "logStatus", m_ds->get(Value("status")), "Status");
    d.create();
    centerOn(&d, this);
    if (!d.showModal())
        return;
    const Value rec = d.getData();
    ValueList names{Value("naziv")};
    ValueList values{member(rec, u"strNaziv")};
    if (m_kind == Codebook::Grp) {
        names.push_back(Value("vaga"));
        values.push_back(member(rec, u"logVaga"));
    }
    names.push_back(Value("status"));
    values.push_back(member(rec, u"logStatus"));
    m_ds->update(Value::array(names), Value::array(values));
}

void TSifarnik::grpDel()
{
    if (!m_ds->rowCount())
        return;
    const Spec &s = spec(m_kind);
    const QString code = m_ds->get(Value("sifra")).toDisplayString();
    if (!askYes(this, QString::fromUtf8(s.askStart) + code + QStringLiteral("] ") + cursorText(*m_ds, "naziv")
                          + QStringLiteral(" ?")))
        return;
    QStringList params{code};
    if (m_kind == Codebook::Org)
        params << input(u"Maska");
    const Result<Value> uses =
        shownValue(nullptr, QStringLiteral("select count(*) as bp ") + s.useCount, params);
    // A count that could not be read never leads to a deletion.
    if (uses && uses.value().toInt() == 0)
        m_ds->remove();
    else if (uses)
        gui::warning(QString::fromUtf8(s.refusal), QStringLiteral("Paznja"));
}

void runCodebook(Codebook kind, QWidget *owner, const QString &maska, const QString &naziv)
{
    TSifarnik w(kind, owner);
    TType::from(w.inpParam())->set(u"Maska", maska);
    TType::from(w.inpParam())->set(u"Naziv", naziv);
    w.create();
    centerOn(&w, owner);
    w.showModal(w.grid());
}

} // namespace zpv::artikli
