#include "modules/artikli/codebooks.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/tdsbrowse.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/message.h"
#include "gui2/tdialogedit.h"
#include "modules/artikli/itemwindow.h"
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/formkit.h"

namespace zpv::artikli {

using namespace sifarnik;

namespace {

struct Kind
{
    const char *className;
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

const Kind &kindOf(Codebook kind)
{
    static const Kind org{"TArtikliOrg",
                          "artikli_org",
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
    static const Kind grp{"TArtikliGrp",
                          "artikli_grp",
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
    static const Kind tip{"TArtikliTip",
                          "artikli_tip",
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
    ValueList args{Value(QString::fromLatin1(name)), start, Value(),
                   Value(QString::fromUtf8(caption))};
    if (picture)
        args.insert(args.end(), {Value(), Value(), Value(QString::fromLatin1(picture))});
    d.addCtrl(args);
}

QString catalogue(const CodebookWindow &w)
{
    const TType *in = TType::from(w.inpParam());
    return in ? in->get(u"Maska").toDisplayString() : QString();
}

// The edit dialog of a new row or of the current one; the record to write, NIL when cancelled.
Value editRow(CodebookWindow &w, Codebook kind, const QString &mode)
{
    const Kind &k = kindOf(kind);
    const bool entering = mode == u"I";
    TPgTable &ds = w.dataSet();
    modina2::TDialogEdit d(&w);
    QString proposed;
    if (entering) {
        d.setTitle(QString::fromUtf8(k.addTitle));
        if (kind == Codebook::Org)
            proposed = proposedGroupCode(catalogue(w));
        addField(d, "strSifra",
                 Value(kind == Codebook::Org ? proposed : QString(k.codeWidth, u' ')),
                 k.codeCaption, k.codePicture);
    } else {
        d.setTitle(QString::fromUtf8(k.fixTitle) + ds.get(Value("sifra")).toDisplayString() +
                   QStringLiteral(" [ISPRAVKA]"));
    }
    addField(d, "strNaziv", entering ? Value(QString(30, u' ')) : ds.get(Value("naziv")),
             k.nameCaption);
    if (kind == Codebook::Grp)
        addField(d, "logVaga", entering ? Value(false) : ds.get(Value("vaga")), "Meraza");
    addField(d, "logStatus", entering ? Value(true) : ds.get(Value("status")), "Status");
    d.create();
    centerOn(&d, &w);
    if (!d.showModal())
        return {};
    const Value rec = d.getData();
    Value record = TType::newObject();
    TType *r = TType::from(record);
    if (entering) {
        // An organisational group's proposal left as it was is the server's to give (its code
        // trigger): two workstations adding at once get one code each.
        const Value code = member(rec, u"strSifra");
        const bool leftToServer = !proposed.isEmpty() && code.text().trimmed() == proposed;
        if (kind == Codebook::Org)
            r->set(u"maska", catalogue(w));
        r->set(u"sifra", leftToServer ? Value(QString()) : code);
    }
    r->set(u"naziv", member(rec, u"strNaziv"));
    if (kind == Codebook::Grp)
        r->set(u"vaga", member(rec, u"logVaga"));
    r->set(u"status", member(rec, u"logStatus"));
    return record;
}

// A row in use stays; a count that could not be read never leads to a deletion.
bool unused(CodebookWindow &w, Codebook kind, const Value &key)
{
    const Kind &k = kindOf(kind);
    QStringList params{key.toDisplayString()};
    if (kind == Codebook::Org)
        params << catalogue(w);
    const Result<Value> uses =
        shownValue(nullptr, QStringLiteral("select count(*) as bp ") + k.useCount, params);
    if (uses && uses.value().toInt() != 0)
        gui::warning(QString::fromUtf8(k.refusal), QStringLiteral("Paznja"));
    return uses && uses.value().toInt() == 0;
}

} // namespace

QString proposedGroupCode(const QString &maska)
{
    // Code 99 of a catalogue is kept for its own use; the others are numbered by the server.
    const Result<Value> next = shownValue(
        nullptr,
        QStringLiteral("select funkcije.sifra_sledeca('root.artikli_org', 2, 98, 'maska', $1);"),
        {maska});
    return next ? next.value().text().trimmed() : QString();
}

CodebookWindow *makeCodebook(Codebook kind, QWidget *owner)
{
    const Kind &k = kindOf(kind);
    CodebookSpec s;
    s.className = QString::fromLatin1(k.className);
    s.title = QString::fromUtf8(k.title);
    s.queryLines = k.select + k.where + QStringList{"order by sifra;"};
    s.table = QString::fromLatin1(k.table);
    s.colNames = k.columns;
    s.colPictures = k.widths;
    s.position = QPoint(282, 319);
    s.compact = true;
    s.actionMenu = false;
    s.methodPrefix = QStringLiteral("Grp");
    s.deletePrefix = QString::fromUtf8(k.askStart);
    s.askDelete = [](QWidget *owner, const QString &text) { return askYes(owner, text); };
    s.mayDelete = [kind](CodebookWindow &w, const Value &key) { return unused(w, kind, key); };
    s.edit = [kind](CodebookWindow &w, const QString &mode, const Value &) {
        return editRow(w, kind, mode);
    };
    if (kind == Codebook::Org) {
        s.queryParams = {{QStringLiteral("Maska"), Value(QString())}};
        s.inputParam = true;
        // The catalogue's groups only, under its title.
        s.onFormLoad = [](CodebookWindow &w) {
            const TType *in = TType::from(w.inpParam());
            w.setTitle(QStringLiteral("OrgGrpe [") + catalogue(w) + QStringLiteral("] ") +
                       in->get(u"Naziv").toDisplayString().trimmed());
            w.query().setParam(u"Maska", Value(catalogue(w)));
            w.dataSet().refresh();
        };
    }
    return new CodebookWindow(std::move(s), owner);
}

void runCodebook(Codebook kind, QWidget *owner, const QString &maska, const QString &naziv)
{
    const std::unique_ptr<CodebookWindow> w(makeCodebook(kind, owner));
    if (kind == Codebook::Org) {
        TType::from(w->inpParam())->set(u"Maska", maska);
        TType::from(w->inpParam())->set(u"Naziv", naziv);
    }
    w->formLoad();
    centerOn(w.get(), owner);
    w->showModal(w->grid());
}

} // namespace zpv::artikli
