// The document window: its frame, the two views and their controls, the filter panel, the
// navigation buttons, the keys, and the rule that re-posts a changed document when it is left.
#include "modules/dokument/tdokdokument.h"

#include "modules/dokument/dokmethods.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/elements.h"

#include "db/shownquery.h"
#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tdatepicker.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui2/tarrselect.h"
#include "gui2/tqryselect.h"
#include "gui2/tstrselect.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/gui/posted.h"
#include "platform/sqltext.h"
#include "modules/sifarnik/codebookcontext.h"
#include "gui2/combofield.h"
#include "gui/gridview.h"
#include "gui/message.h"
#include "modules/sifarnik/formkit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zpv::dokument {

namespace {

const QString kKontVid =
    QStringLiteral("select sadrzaj::bpchar from postavke where sifra='kont.vid';");

// Each bound is its own subquery, so each is read from the end of an index instead of from
// every document of the kind (the numbers compared under the collation one by one).
const QStringList kRanges = {
    QStringLiteral("select coalesce(minbroj,'0') as minbroj, coalesce(maxbroj,'0') as maxbroj, "
                   "coalesce(mindatum,now()::date) as mindatum, coalesce(maxdatum,now()::date) "
                   "as maxdatum, coalesce(minrndatum,now()::date) as minrndatum, "
                   "coalesce(maxrndatum,now()::date) as maxrndatum"),
    QStringLiteral("from(select"),
    QStringLiteral("(select min(broj) from dokument where kid=$1 and objekat=$2 and "
                   "vd=$3) as minbroj,"),
    QStringLiteral("(select max(broj) from dokument where kid=$1 and objekat=$2 and "
                   "vd=$3) as maxbroj,"),
    QStringLiteral("(select min(datum) from dokument where kid=$1 and objekat=$2 and "
                   "vd=$3) as mindatum,"),
    QStringLiteral("(select max(datum) from dokument where kid=$1 and objekat=$2 and "
                   "vd=$3) as maxdatum,"),
    QStringLiteral("(select min(rac_datum) from dokument where kid=$1 and objekat=$2 "
                   "and vd=$3) as minrndatum,"),
    QStringLiteral("(select max(rac_datum) from dokument where kid=$1 and objekat=$2 "
                   "and vd=$3) as maxrndatum) d;"),
};

// The stored status decides as it stands when the document is left, so a status step made
// while it was open counts.
const QString kRepost = QStringLiteral(
    "select kontiranje(kid, dokid) from dokument where kid=$1 and dokid=$2 and stt='N';");

QStringList codeList(const QString &from, const QStringList &more)
{
    return QStringList{QStringLiteral("select sifra||' '||naziv as naziv, sifra"), from} + more;
}

const QString kFontC = QStringLiteral("8.MS Sans Serif");
const QString kFontBold = QStringLiteral("8.MS Sans Serif Bold");
const QString kFontList = QStringLiteral("8.Courier New CE");

Value rows(std::initializer_list<std::pair<const char *, Value>> items)
{
    ValueList out;
    for (const auto &[text, code] : items)
        out.push_back(Value::list(Value(QString::fromUtf8(text)), code));
    return Value::array(std::move(out));
}

QString pad6(const QString &text)
{
    return text.trimmed().rightJustified(6, u'0');
}

} // namespace

TDokDokument::TDokDokument(QWidget *owner, QPoint lowerLeft, QSize size)
    : gui::TDialog(owner, lowerLeft, size)
    , m_anchor(Value::array())
    , m_inpParam(TType::newObject())
    , m_tvd(TType::newObject())
    , m_tmb(TType::newObject())
    , m_thdr(TType::newObject())
    , m_tbdy(TType::newObject())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TDokDokument"));
    setTitle(QString());
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(800 - 16, 600 - 39);
    setFont(gui::platformFont(u"8.Arial"));

    const auto kont = shownValue(nullptr, kKontVid);
    m_kont = kont ? kont->text().trimmed() : QString();
    if (m_kont.isEmpty())
        m_kont = QStringLiteral("K");

    m_info = new Element<QLabel>(QStringLiteral("XbpStatic"), this);
    gui::setMemberName(m_info, QStringLiteral("Info"));
    m_info->setFont(gui::platformFont(u"10.MS Sans Serif Bold"));
    m_info->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_info->setAutoFillBackground(true);
    gui::setBackground(m_info, 8);
    gui::setForeground(m_info, 0);
    gui::placeChild(m_info, QPoint(732, 540), QSize(60, 20));
    addAnchor(m_info, "XF", "YR", "XR", "YF");

    buildFilterPanel();
    buildDocumentView();

    addMember(QStringLiteral("InpParam"), m_inpParam);
    addMember(QStringLiteral("TVd"), m_tvd);
    addMember(QStringLiteral("TMb"), m_tmb);
    addMember(QStringLiteral("THdr"), m_thdr);
    addMember(QStringLiteral("TBdy"), m_tbdy);
    addMember(QStringLiteral("Anchor"), m_anchor);
}

TDokDokument::~TDokDokument() = default;

TType &TDokDokument::tvd() const { return *TType::from(m_tvd); }
TType &TDokDokument::tmb() const { return *TType::from(m_tmb); }

void TDokDokument::addAnchor(QWidget *w, const char *x, const char *y, const char *wr,
                             const char *hr)
{
    m_anchor.arrayPtr()->push_back(Value::list(
        objectValue(w), Value::list(Value(QString::fromLatin1(x)), Value(QString::fromLatin1(y))),
        Value::list(Value(QString::fromLatin1(wr)), Value(QString::fromLatin1(hr)))));
}

void TDokDokument::buildFilterPanel()
{
    m_panFlt = new gui::TBoxRaised(this, QPoint(4, 2), QSize(784, 536));
    gui::setMemberName(m_panFlt, QStringLiteral("PanFlt"));
    m_panFlt->hide();
    addAnchor(m_panFlt, "XF", "YF", "XR", "YR");
    m_grpFlt = new gui::TBoxRecessed(m_panFlt, QPoint(4, 412), QSize(776, 120));
    gui::setMemberName(m_grpFlt, QStringLiteral("GrpFltFlt"));
    addAnchor(m_grpFlt, "XF", "YR", "XR", "YF");
    QWidget *g = m_grpFlt;

    const auto check = [this, g](const char *name, const QString &caption, QPoint at, int w,
                                 bool look = true) {
        auto *c = new Element<QCheckBox>(QStringLiteral("XbpCheckBox"), g);
        c->setText(caption);
        gui::setMemberName(c, QString::fromLatin1(name));
        if (look) {
            c->setFont(gui::platformFont(kFontC));
            c->setAutoFillBackground(true);
            gui::setBackground(c, 15);
        }
        gui::placeChild(c, at, QSize(w, 20));
        addAnchor(c, "XC", "YC", "XC", "YC");
        m_checks << c;
        return c;
    };
    const auto text = [this, g](const char *name, QPoint at, int w, int length, bool digits) {
        auto *e = new modina2::TStrSelect(g);
        gui::setMemberName(e, QString::fromLatin1(name));
        e->setLength(length);
        if (digits)
            e->setPicture(QStringLiteral("@N"));
        gui::setBackground(e, -47);
        gui::placeChild(e, at, QSize(w, 20));
        addAnchor(e, "XC", "YC", "XC", "YC");
        return e;
    };
    const auto date = [this, g](const char *name, QPoint at) {
        auto *d = new gui::TDatePicker(g, at, QSize(80, 20));
        gui::setMemberName(d, QString::fromLatin1(name));
        d->create();
        addAnchor(d, "XC", "YC", "XC", "YC");
        return d;
    };
    // A drop-down list: its height takes in the opened list, its field hangs from the top.
    const auto place = [this](QWidget *w, const char *name, QPoint at, int width) {
        gui::setMemberName(w, QString::fromLatin1(name));
        w->setFont(gui::platformFont(kFontList));
        gui::placeChild(w, QPoint(at.x(), at.y() + 200 - 20), QSize(width, 20));
        addAnchor(w, "XC", "YC", "XC", "YC");
    };
    const auto fixed = [&place, g](const char *name, QPoint at, int width, const Value &data) {
        auto *l = new modina2::TArrSelect(g);
        l->setRows(data);
        place(l, name, at, width);
        return l;
    };
    const auto query = [&place, g](const char *name, QPoint at, const QStringList &lines) {
        auto *l = new modina2::TQrySelect(g);
        l->query().setQuery(sifarnik::templateText(lines));
        place(l, name, at, 92);
        return l;
    };
    const auto plain = [&place, g](const char *name, QPoint at) {
        auto *l = new Element<QComboBox>(QStringLiteral("XbpCombobox"), g);
        place(l, name, at, 92);
        return l;
    };

    m_chkNalBroj = check("ChkFltNalBroj", QStringLiteral("Broj"), {4, 84}, 48);
    m_edtNalBrOd = text("EdtFltNalBrOd", {56, 84}, 56, 6, true);
    m_edtNalBrDo = text("EdtFltNalBrDo", {116, 84}, 56, 6, true);
    m_chkNalDatum = check("ChkFltNalDatum", QStringLiteral("Datum"), {180, 84}, 48);
    m_edtNalDatOd = date("EdtFltNalDatOd", {232, 84});
    m_edtNalDatDo = date("EdtFltNalDatDo", {316, 84});
    m_chkRacun = check("ChkFltRacun", QStringLiteral("Račun"), {4, 60}, 48);
    m_edtRacun = text("EdtFltRacun", {56, 60}, 116, 15, false);
    m_chkRacDatum = check("ChkFltRacDatum", QStringLiteral("Datum"), {180, 60}, 48);
    m_edtRnDatOd = date("EdtFltRnDatOd", {232, 60});
    m_edtRnDatDo = date("EdtFltRnDatDo", {316, 60});
    m_chkEnt = check("ChkFltEnt", QStringLiteral("Entitet"), {4, 36}, 48);
    m_edtEnt = text("EdtFltEnt", {56, 36}, 116, 15, false);
    m_chkOblik = check("ChkFltOblik", QStringLiteral("Oblik"), {180, 36}, 48);
    m_lstOblik = fixed("LstFltOblik", {232, -144}, 164,
                       rows({{"O - Osnovni", Value(QStringLiteral("O"))},
                             {"I - Ispravka", Value(QStringLiteral("I"))},
                             {"S - Storno", Value(QStringLiteral("S"))}}));
    m_chkStatus = check("ChkFltStatus", QStringLiteral("Status"), {4, 12}, 48);
    m_lstStatus = fixed("LstFltStatus", {56, -168}, 116,
                        rows({{"U - Unet", Value(QStringLiteral("U"))},
                              {"N - Ne knjižen", Value(QStringLiteral("N"))},
                              {"K - Knjižen", Value(QStringLiteral("K"))}}));
    m_chkLimit = check("ChkFltLimit", QStringLiteral("Limit"), {180, 12}, 48);
    m_lstLimit = fixed("LstFltLimit", {232, -168}, 80,
                       rows({{"     1", Value(1.0)}, {"    10", Value(10.0)},
                             {"   100", Value(100.0)}, {" 1.000", Value(1000.0)},
                             {" 2.000", Value(2000.0)}, {" 3.000", Value(3000.0)},
                             {" 5.000", Value(5000.0)}, {"10.000", Value(10000.0)}}));
    m_chkIspravljen = check("ChkFltIspravljen", QStringLiteral("Ispr"), {316, 12}, 36, false);
    m_chkStorniran = check("ChkFltStorniran", QStringLiteral("Stor"), {360, 12}, 36, false);
    m_chkMoneta = check("ChkFltMoneta", QStringLiteral("Moneta"), {404, 84}, 52);
    m_lstMoneta = query("LstFltMoneta", {460, -96},
                        codeList(QStringLiteral("from valute"),
                                 {QStringLiteral("where status=True"),
                                  QStringLiteral("order by sifra;")}));
    m_chkValuta = check("ChkFltValuta", QStringLiteral("Valuta"), {404, 60}, 52);
    m_lstValuta = query("LstFltValuta", {460, -120},
                        codeList(QStringLiteral("from placanja_valute"),
                                 {QStringLiteral("order by sifra;")}));
    m_chkPlacanje = check("ChkFltPlacanje", QStringLiteral("Plaćanje"), {404, 36}, 52);
    m_lstPlacanje = query("LstFltPlacanje", {460, -144},
                          codeList(QStringLiteral("from placanja"),
                                   {QStringLiteral("order by sifra;")}));
    m_chkPrevoz = check("ChkFltPrevoz", QStringLiteral("Prevoz"), {404, 12}, 52);
    m_lstPrevoz = query("LstFltPrevoz", {460, -168},
                        codeList(QStringLiteral("from prevoz"),
                                 {QStringLiteral("order by sifra;")}));
    m_chkUgovor = check("ChkFltUgovor", QStringLiteral("Ugovor"), {560, 84}, 52);
    m_lstUgovor = plain("LstFltUgovor", {616, -96});
    m_chkKomerc = check("ChkFltKomerc", QStringLiteral("Komerc"), {560, 60}, 52);
    m_lstKomerc = plain("LstFltKomerc", {616, -120});
    m_chkRNalog = check("ChkFltRNalog", QStringLiteral("R.Nalog"), {560, 36}, 52);
    m_lstRNalog = plain("LstFltRNalog", {616, -144});
    m_chkLinija = check("ChkFltLinija", QStringLiteral("Trs.Linija"), {560, 12}, 52);
    m_lstLinija = query("LstFltLinija", {616, -168},
                        codeList(QStringLiteral("from trans_linije"),
                                 {QStringLiteral("where klijent=$KLIJENT"),
                                  QStringLiteral("order by sifra;")}));
    m_lstLinija->query().setParam(u"Klijent", sifarnik::currentFirm());

    const auto button = [this, g](const char *name, const QString &caption, QPoint at, bool bold,
                                  std::function<void()> run) {
        auto *b = new Element<QPushButton>(QStringLiteral("XbpPushButton"), g);
        b->setText(caption);
        gui::setMemberName(b, QString::fromLatin1(name));
        b->setFont(gui::platformFont(bold ? kFontBold : kFontC));
        gui::placeChild(b, at, QSize(60, 24));
        connect(b, &QPushButton::clicked, this, std::move(run));
        addAnchor(b, "XC", "YC", "XC", "YC");
        return b;
    };
    button("BtnFltTrazi", QStringLiteral("Traži"), {712, 80}, true, [this] { trazi(); });
    button("BtnFltOdaberi", QStringLiteral("Odaberi"), {712, 56}, false, [this] { showDok(); });
    button("BtnFltPonisti", QStringLiteral("Poništi"), {712, 32}, false, [this] { initFilter(); });
    button("BtnFltZatvori", QStringLiteral("Zatvori"), {712, 8}, false, [this] { m_panFlt->hide(); });
}

void TDokDokument::buildDocumentView()
{
    m_panDok = new gui::TBoxRaised(this, QPoint(4, 2), QSize(784, 536));
    gui::setMemberName(m_panDok, QStringLiteral("PanDok"));
    m_panDok->hide();
    addAnchor(m_panDok, "XF", "YF", "XR", "YR");
    QWidget *p = m_panDok;

    m_lblDokTitle = new Element<QLabel>(QStringLiteral("XbpStatic"), p);
    gui::setMemberName(m_lblDokTitle, QStringLiteral("LblDokTitle"));
    m_lblDokTitle->setAlignment(Qt::AlignCenter);
    m_lblDokTitle->setFont(gui::platformFont(u"10.MS Sans Serif Bold"));
    m_lblDokTitle->setAutoFillBackground(true);
    gui::setBackground(m_lblDokTitle, 15);
    gui::setForeground(m_lblDokTitle, 9);
    gui::placeChild(m_lblDokTitle, QPoint(4, 512), QSize(776, 20));
    addAnchor(m_lblDokTitle, "XF", "YR", "XR", "YF");

    const auto push = [this, p](const char *name, const QString &caption, QPoint at, QSize size,
                                std::function<void()> run) {
        auto *b = new Element<QPushButton>(QStringLiteral("XbpPushButton"), p);
        b->setText(caption);
        gui::setMemberName(b, QString::fromLatin1(name));
        b->setFont(gui::platformFont(kFontBold));
        gui::placeChild(b, at, size);
        connect(b, &QPushButton::clicked, this, std::move(run));
        return b;
    };
    struct NavButton
    {
        const char *name;
        const char *caption;
        int x;
        void (TDokDokument::*run)();
    };
    const NavButton nav[] = {
        {"BtnBdyNavFirst", "|<", 68, &TDokDokument::navFirst},
        {"BtnBdyNavPgUp", "<<", 92, &TDokDokument::navPgUp},
        {"BtnBdyNavUp", "<", 116, &TDokDokument::navUp},
        {"BtnBdyNavDn", ">", 148, &TDokDokument::navDn},
        {"BtnBdyNavPgDn", ">>", 172, &TDokDokument::navPgDn},
        {"BtnBdyNavLast", ">|", 196, &TDokDokument::navLast},
    };
    for (const NavButton &n : nav) {
        auto *b = push(n.name, QString::fromLatin1(n.caption), {n.x, 480}, {24, 24},
                       [this, run = n.run] { (this->*run)(); });
        addAnchor(b, "XF", "YR", "XF", "YF");
    }
    struct IconButton
    {
        const char *name;
        int picture;
        int x;
        const char *operation;
    };
    const IconButton icons[] = {
        {"IcoBdyAdd", 701, 292, "BdyUnos"},     {"IcoBdyUpd", 702, 324, "BdyIspr"},
        {"IcoBdyDel", 703, 356, "BdyBris"},     {"IcoBdyInfo", 651, 408, "BdyInfo"},
        {"IcoBdyRefresh", 655, 440, "Refresh"}, {"IcoBdyPrn", 652, 484, "Report"},
    };
    for (const IconButton &i : icons) {
        const QString op = QString::fromLatin1(i.operation);
        auto *ico =
            sifarnik::newIcon(p, i.picture, QPoint(i.x, 480), [this, op] { operation(op); });
        gui::setMemberName(ico, QString::fromLatin1(i.name));
        addAnchor(ico, "XF", "YR", "XF", "YF");
    }
    m_edtBdySearch = new modina2::TStrSelect(p);
    gui::setMemberName(m_edtBdySearch, QStringLiteral("EdtBdySearch"));
    m_edtBdySearch->setLength(30);
    gui::setBackground(m_edtBdySearch, -47);
    gui::placeChild(m_edtBdySearch, QPoint(532, 480), QSize(60, 24));
    addAnchor(m_edtBdySearch, "XF", "YR", "XR", "YF");
    m_edtBdySearch->installEventFilter(this);
    auto *icoSearch = sifarnik::newIcon(p, 653, QPoint(600, 480),
                                        [this] { operation(QStringLiteral("BdySearch")); });
    gui::setMemberName(icoSearch, QStringLiteral("IcoBdySearch"));
    addAnchor(icoSearch, "XR", "YR", "XF", "YF");
    m_btnStatus = push("BtnBdyStatus", QStringLiteral("Status >>"), {652, 480}, {60, 24},
                       [this] { operation(QStringLiteral("Stt")); });
    addAnchor(m_btnStatus, "XR", "YR", "XF", "YF");
    auto *flt = push("BtnBdyFilter", QStringLiteral("Filter"), {720, 480}, {60, 24},
                     [this] { showFlt(); });
    addAnchor(flt, "XR", "YR", "XF", "YF");
}

bool TDokDokument::createOrSay(TDokDokument *&w, const Input &input, QWidget *boxOwner,
                               const QString &title, const QString &text)
{
    w->create(input);
    const int code = w->definitionError();
    if (!code)
        return true;
    delete w;
    w = nullptr;
    gui::warning(text.arg(code).arg(definitionErrorText(code)), title, boxOwner);
    return false;
}

void TDokDokument::openList(const QString &oneDokId)
{
    initMenu();
    initFilter();
    showFlt();
    if (oneDokId.isEmpty()) {
        trazi(QStringLiteral("*"));
    } else {
        filterOneDocument(oneDokId);
        trazi();
    }
    anchoring();
}

int TDokDokument::definitionError() const
{
    const char *members[] = {"HdrForm", "BdyForm", "HdrBrowse", "HdrRowBrowse", "BdyBrowse"};
    for (int i = 0; i < 5; ++i) {
        if (tvd().get(QString::fromLatin1(members[i])).text().trimmed().isEmpty())
            return i + 1;
    }
    return 0;
}

QString TDokDokument::definitionErrorText(int code)
{
    static const char *texts[] = {
        "Nedefinisana forma zaglavlja dokumenta", "Nedefinisana forma detalja dokumenta",
        "Nedefinisan browse zaglavlja dokumenta", "Nedefinisan browse zaglavlja panela",
        "Nedefinisan browse detalja dokumenta"};
    return code >= 1 && code <= 5 ? QString::fromLatin1(texts[code - 1]) : QString();
}

void TDokDokument::initFilter()
{
    for (QCheckBox *c : std::as_const(m_checks))
        c->setChecked(false);
    m_edtRacun->setValue(QString());
    m_edtEnt->setValue(QString());
    if (auto r =
            shownRows(kRanges, {boundText(tmb().get(u"Klijent")), boundText(tmb().get(u"Sifra")),
                                boundText(tvd().get(u"Sifra"))})) {
        const auto number = [&r](const char *name) {
            return QString::number(r->fieldGet(Value(QString::fromLatin1(name))).text()
                                       .trimmed().toLongLong());
        };
        const auto day = [&r](const char *name) {
            return r->fieldGet(Value(QString::fromLatin1(name)));
        };
        m_edtNalBrOd->setValue(number("minbroj"));
        m_edtNalBrDo->setValue(number("maxbroj"));
        m_edtNalDatOd->setData(day("mindatum"));
        m_edtNalDatDo->setData(day("maxdatum"));
        m_edtRnDatOd->setData(day("minrndatum"));
        m_edtRnDatDo->setData(day("maxrndatum"));
        PGCLOSE(r);
    }
    m_lstStatus->select(Value(QStringLiteral("U")), true);
    m_lstMoneta->select(Value(QStringLiteral("RSD")), true);
    m_lstValuta->select(Value(), false);
    m_lstPlacanje->select(Value(), false);
    m_lstPrevoz->select(Value(), false);
    m_lstLinija->select(Value(), false);
    m_lstOblik->select(Value(QStringLiteral("O")), true);
    m_lstLimit->select(Value(100.0), true);
}

void TDokDokument::filterOneDocument(const QString &dokId)
{
    m_chkNalBroj->setChecked(true);
    m_edtNalBrOd->setValue(dokId.mid(6, 6));
    m_edtNalBrDo->setValue(dokId.mid(6, 6));
}

QString TDokDokument::filterCondition(const QString &dokId) const
{
    QString f;
    const auto add = [&f](bool on, const char *fragment) {
        if (on)
            f += QString::fromLatin1(fragment);
    };
    add(!dokId.isEmpty(), "and dokid=$DOKID ");
    add(m_chkNalBroj->isChecked(), "and (broj>=$BROJOD and broj<=$BROJDO) ");
    add(m_chkNalDatum->isChecked(), "and (datum>=$DATUMOD and datum<=$DATUMDO) ");
    // The text is contained in the invoice number; what the user typed is never a pattern.
    add(m_chkRacun->isChecked(),
        "and case when $RACUN='' then rac_broj='' else rac_broj ilike '%'||$RACUN||'%' end ");
    add(m_chkRacDatum->isChecked(), "and (rac_datum>=$RNDATUMOD and rac_datum<=$RNDATUMDO) ");
    add(m_chkOblik->isChecked(), "and oblik=$OBLIK ");
    add(m_chkIspravljen->isChecked(), "and ispravljen=$ISPRAVLJEN ");
    add(m_chkStorniran->isChecked(), "and storniran=$STORNIRAN ");
    add(m_chkStatus->isChecked(), "and stt=$STT ");
    add(m_chkMoneta->isChecked(), "and csd=$CSD ");
    add(m_chkValuta->isChecked(), "and valuta=$VALUTA ");
    add(m_chkPlacanje->isChecked(), "and placanje=$PLACANJE ");
    add(m_chkPrevoz->isChecked(), "and prevoz=$PREVOZ ");
    add(m_chkLinija->isChecked(), "and linija=$LINIJA ");
    return f;
}

void TDokDokument::setHeaderParams(const QString &dokId)
{
    TQuery &q = *TQuery::from(m_qryHdr);
    const auto id = [](modina2::ComboField *l) { return TType::from(l->getData())->get(u"Id"); };
    const auto code = [](modina2::ComboField *l) {
        return TType::from(l->getData())->get(u"Sifra");
    };
    const QString ent = m_edtEnt->value().trimmed();
    q.setParam(u"Entitet", m_chkEnt->isChecked() && !ent.isEmpty() ? ent : QString());
    const Value limit = id(m_lstLimit);
    q.setParam(u"Limit", m_chkLimit->isChecked() && limit.isNumber()
                             ? QStringLiteral("limit ") + QString::number(limit.toInt())
                             : QString());
    q.setParam(u"DokId", dokId);
    q.setParam(u"BrojOd", pad6(m_edtNalBrOd->value()));
    q.setParam(u"BrojDo", pad6(m_edtNalBrDo->value()));
    q.setParam(u"DatumOd", m_edtNalDatOd->getData());
    q.setParam(u"DatumDo", m_edtNalDatDo->getData());
    const QString racun = m_edtRacun->value().trimmed();
    q.setParam(u"Racun", racun);
    q.setParam(u"RnDatumOd", m_edtRnDatOd->getData());
    q.setParam(u"RnDatumDo", m_edtRnDatDo->getData());
    q.setParam(u"Stt", id(m_lstStatus));
    q.setParam(u"Oblik", id(m_lstOblik));
    q.setParam(u"Ispravljen", m_chkIspravljen->isChecked());
    q.setParam(u"Storniran", m_chkStorniran->isChecked());
    q.setParam(u"Csd", code(m_lstMoneta));
    q.setParam(u"Valuta", code(m_lstValuta));
    q.setParam(u"Placanje", code(m_lstPlacanje));
    q.setParam(u"Prevoz", code(m_lstPrevoz));
    q.setParam(u"Linija", code(m_lstLinija));
    // The fragments carry placeholders of their own: their values go with the list's.
    q.setParam(u"Filter", q.fragment(filterCondition(dokId)));
}

void TDokDokument::showFlt()
{
    m_panDok->hide();
    m_panFlt->show();
    applyAnchors();
    if (m_brwBdy)
        m_brwBdy->refreshAll();
    if (m_brwHdr) {
        m_brwHdr->refreshAll();
        m_brwHdr->setFocus();
    }
}

void TDokDokument::showDok()
{
    m_panFlt->hide();
    m_panDok->show();
    applyAnchors();
    if (m_dsHdr)
        renewHeaderFields();
    if (m_dsBdy) {
        setTitleFromRow();
        m_brwDokBdy->refreshAll();
        m_brwDokSum->refreshAll();
    }
    if (m_brwDokBdy)
        m_brwDokBdy->setFocus();
}

void TDokDokument::setTitleFromRow()
{
    if (!m_dsHdr || m_dsHdr->rowCount() == 0) {
        m_lblDokTitle->setText(QStringLiteral("Dokument:, Datum:"));
        setTitle(m_id);
        return;
    }
    setTitle(m_id + QStringLiteral(" - ") + sifarnik::dokIdInText(m_dokId));
    const QDate d = m_dsHdr->get(Value(QStringLiteral("datum"))).date();
    m_lblDokTitle->setText(QStringLiteral("Dokument:") + sifarnik::dokIdInText(m_dokId) +
                           QStringLiteral(", Datum:") + d.toString(u"dd.MM.yyyy"));
}

void TDokDokument::anchoring()
{
    zpv::anchoring(m_anchor);
    m_anchored = true;
}

void TDokDokument::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    applyAnchors();
}

// A panel shown again gets the resize it missed while hidden, which puts its children back
// where they were made; the anchors then place them for the window's size once more.
void TDokDokument::applyAnchors()
{
    if (m_anchored)
        zpv::onResize(m_anchor);
}

void TDokDokument::step(int rows, bool absolute)
{
    if (!m_dsHdr || m_dsHdr->rowCount() == 0)
        return;
    if (absolute) {
        if (rows < 0)
            m_dsHdr->goBottom();
        else
            m_dsHdr->goTop();
    } else {
        m_dsHdr->skip(rows);
    }
    nav();
}

void TDokDokument::navFirst() { step(1, true); }
void TDokDokument::navLast() { step(-1, true); }
void TDokDokument::navUp() { step(-1, false); }
void TDokDokument::navDn() { step(1, false); }
void TDokDokument::navPgUp() { step(-qMax(1, m_brwHdr ? m_brwHdr->view()->height() / 18 : 1), false); }
void TDokDokument::navPgDn() { step(qMax(1, m_brwHdr ? m_brwHdr->view()->height() / 18 : 1), false); }

void TDokDokument::nav()
{
    if (!m_dsHdr)
        return;
    setDokId(m_dsHdr->get(Value(QStringLiteral("dokid"))).text());
    setTitleFromRow();
    renewHeaderFields();
    refreshLines();
    if (m_brwHdr)
        m_brwHdr->refreshCurrent();
    if (m_brwDokBdy)
        m_brwDokBdy->setFocus();
}

void TDokDokument::setDokId(const QString &id)
{
    // An empty id, or one the current id begins with, is no change.
    if (id.isEmpty() || m_dokId.startsWith(id))
        return;
    if (m_changed)
        repostLeaving(m_dokId);
    m_dokId = id;
    m_changed = false;
}

void TDokDokument::repostLeaving(const QString &leftId)
{
    if (!leftId.isEmpty() && m_kont.contains(u'N')) {
        (void)shownQuery(nullptr, kRepost, {tmb().get(u"Klijent").text(), leftId});
    }
}

void TDokDokument::closeEvent(QCloseEvent *event)
{
    if (!m_closeQuietly && m_changed && m_dsHdr && m_dsHdr->rowCount() > 0)
        repostLeaving(m_dokId);
    m_changed = false;
    gui::TDialog::closeEvent(event);
}

int TDokDokument::keyOfEvent(QKeyEvent *event) const
{
    return gui::platformKeyCode(event);
}

bool TDokDokument::keyBoard(int key)
{
    if (key == gui::key::Esc)
        gui::postClose(this);
    else if (key == gui::key::AltFlag + gui::key::Virtual + 'F')
        showFlt();
    else if (key == gui::key::AltFlag + gui::key::Virtual + 'D')
        showDok();
    else if (key == gui::key::AltFlag + gui::key::Virtual + 'N')
        operation(QStringLiteral("HdrUnos"));
    else if (key == gui::key::AltFlag + gui::key::Virtual + 'I')
        operation(QStringLiteral("HdrIspr"));
    else if (key == gui::key::AltFlag + gui::key::Virtual + 'S')
        operation(QStringLiteral("Report"));
    else
        return false;
    return true;
}

void TDokDokument::keyPressEvent(QKeyEvent *event)
{
    if (!keyBoard(keyOfEvent(event)))
        gui::TDialog::keyPressEvent(event);
}

bool TDokDokument::eventFilter(QObject *watched, QEvent *event)
{
    // Tab in the line search field searches instead of moving the focus on.
    if (watched == m_edtBdySearch && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        operation(QStringLiteral("BdySearch"));
        return true;
    }
    return gui::TDialog::eventFilter(watched, event);
}

void TDokDokument::keyBrw(const QString &view, int key)
{
    const bool header = view == u"FH";
    TPgTable *ds = header ? m_dsHdr.get() : m_dsBdy.get();
    if (!ds)
        return;
    const auto mark = [&](const std::function<bool(bool)> &next, bool all) {
        const int at = ds->recNo();
        m_marking = true;
        if (all) {
            for (int r = 1; r <= ds->rowCount(); ++r) {
                ds->goTo(r);
                ds->set(QStringLiteral("sel"),
                        Value(next(ds->get(Value(QStringLiteral("sel"))).logical())));
            }
            if (ds->rowCount() > 0)
                ds->goTo(at);
        } else if (ds->rowCount() > 0) {
            ds->set(QStringLiteral("sel"),
                    Value(next(ds->get(Value(QStringLiteral("sel"))).logical())));
        }
        m_marking = false;
        for (TDsBrowse *b : {header ? m_brwHdr : m_brwBdy, header ? nullptr : m_brwDokBdy}) {
            if (b)
                b->refreshAll();
        }
    };
    switch (key) {
    case gui::key::Space:
        mark([](bool on) { return !on; }, false);
        return;
    case 1: // Ctrl+A
        mark([](bool) { return true; }, true);
        return;
    case 4: // Ctrl+D
        mark([](bool) { return false; }, true);
        return;
    case gui::key::Tab:
        mark([](bool on) { return !on; }, true);
        return;
    default:
        break;
    }
    const bool toDocument = view == u"FB";
    const auto run = [&](const char *hdr, const char *bdy, bool switches) {
        if (header) {
            if (hdr)
                operation(QString::fromLatin1(hdr));
            return;
        }
        if (toDocument && switches)
            showDok();
        operation(QString::fromLatin1(bdy));
    };
    if (key == gui::key::Enter)
        run(nullptr, "BdyUnos", true);
    else if (key == gui::key::Insert)
        run("HdrIspr", "BdyIspr", true);
    else if (key == gui::key::Delete)
        run("HdrBris", "BdyBris", true);
    else if (key == gui::key::ShiftDelete)
        run("HdrBrisMass", "BdyBrisMass", true);
    else if (key == 3) // Ctrl+C
        run("HdrCopy", "BdyCopy", false);
    else if (key == 22) // Ctrl+V
        run(nullptr, "BdyPaste", false);
    else if (key >= gui::key::Virtual + 113 && key <= gui::key::Virtual + 121) {
        const QString text = u'F' + QString::number(key - gui::key::Virtual - 111).rightJustified(2, u'0');
        const Value keys = tvd().get(u"KeyColumn");
        for (int i = 0; i < keys.size(); ++i) {
            const Value e = keys.at(i);
            if (e.at(0).text() == text) {
                const Value args[] = {e.at(0), e.at(1), e.at(2)};
                Value ignored;
                callMethod(u"KeyExec", args, ignored);
                return;
            }
        }
    }
}

// The operations of entering, printing and posting documents are methods of this window that
// the document editing adds; until then they are reached by name and say they are missing.
void TDokDokument::operation(const QString &name)
{
    if (name == u"Refresh") {
        if (m_dsBdy)
            m_dsBdy->refresh();
        return;
    }
    const Value none[] = {Value()};
    Value ignored;
    if (!callMethod(name, std::span<const Value>(none, 0), ignored))
        gui::warning(
            QStringLiteral("Operacija %1 nije dostupna u ovoj verziji programa.").arg(name),
            QStringLiteral("Pažnja"), this);
}

bool TDokDokument::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"cDokId"))
        out = m_dokId;
    else if (sameName(name, u"lChanged"))
        out = m_changed;
    else if (sameName(name, u"cKont"))
        out = m_kont;
    else if (sameName(name, u"Id"))
        out = m_id;
    else if (sameName(name, u"DsHdr"))
        out = m_dsHdr ? Value(ObjectPtr(m_dsHdr)) : Value();
    else if (sameName(name, u"DsBdy"))
        out = m_dsBdy ? Value(ObjectPtr(m_dsBdy)) : Value();
    else if (sameName(name, u"DsSum"))
        out = m_dsSum ? Value(ObjectPtr(m_dsSum)) : Value();
    else if (sameName(name, u"QryHdr"))
        out = m_qryHdr;
    else if (sameName(name, u"QryBdy"))
        out = m_qryBdy;
    else if (sameName(name, u"QrySum"))
        out = m_qrySum;
    else if (sameName(name, u"BrwSum"))
        out = Value(); // the sums are shown by BrwDokSum
    else
        return gui::TDialog::getMember(name, out);
    return true;
}

bool TDokDokument::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"cDokId"))
        setDokId(value.text());
    else if (sameName(name, u"lChanged"))
        m_changed = value.logical();
    else
        return gui::TDialog::setMember(name, value);
    return true;
}

namespace {

const DynTable<TDokDokument> &operationTable()
{
    static const std::vector<DynMethod<TDokDokument>> methods = [] {
        std::vector<DynMethod<TDokDokument>> all;
        for (const DokMethods group :
             {postingMethods(), printMethods(), clipboardMethods(), lookupMethods(), menuMethods(),
              actionMethods(), exchangeMethods(), noteMethods(), advanceMethods(), orderMethods()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    static const DynTable<TDokDokument> table(std::span<const DynProp<TDokDokument>>(), methods);
    return table;
}

} // namespace

bool TDokDokument::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    const Value arg = args.empty() ? Value() : args[0];
    result = Value();
    if (sameName(name, u"Create") || sameName(name, u"OnFormLoad")) {
        const TType &inp = *TType::from(m_inpParam);
        create({inp.get(u"Tip").text(), inp.get(u"Sifra").text(), inp.get(u"Vd").text(),
                inp.get(u"Vid").text()});
        result = objectValue(this);
    } else if (sameName(name, u"SetDokId")) {
        setDokId(arg.text());
        result = m_dokId;
    } else if (sameName(name, u"KeyBoard")) {
        keyBoard(arg.toInt());
    } else if (sameName(name, u"InitFilter")) {
        initFilter();
    } else if (sameName(name, u"ShowFlt")) {
        showFlt();
    } else if (sameName(name, u"ShowDok")) {
        showDok();
    } else if (sameName(name, u"Trazi")) {
        trazi(arg.text());
    } else if (sameName(name, u"Anchoring")) {
        anchoring();
    } else if (sameName(name, u"Nav")) {
        nav();
    } else if (sameName(name, u"NavFirst")) {
        navFirst();
    } else if (sameName(name, u"NavPgUp")) {
        navPgUp();
    } else if (sameName(name, u"NavUp")) {
        navUp();
    } else if (sameName(name, u"NavDn")) {
        navDn();
    } else if (sameName(name, u"NavPgDn")) {
        navPgDn();
    } else if (sameName(name, u"NavLast")) {
        navLast();
    } else if (sameName(name, u"KeyBrw")) {
        keyBrw(arg.text(), args.size() > 2 ? args[2].toInt() : 0);
    } else if (sameName(name, u"HdrUnos")) {
        hdrUnos();
    } else if (sameName(name, u"HdrIspr")) {
        hdrIspr();
    } else if (sameName(name, u"BdyUnos")) {
        bdyUnos();
    } else if (sameName(name, u"BdyIspr")) {
        bdyIspr();
    } else if (sameName(name, u"HdrBris")) {
        hdrBris();
    } else if (sameName(name, u"HdrBrisMass")) {
        hdrBrisMass();
    } else if (sameName(name, u"BdyBris")) {
        bdyBris();
    } else if (sameName(name, u"BdyBrisMass")) {
        bdyBrisMass();
    } else if (sameName(name, u"Stt")) {
        stt();
    } else if (sameName(name, u"SttMass")) {
        sttMass();
    } else if (!operationTable().call(*this, name, args, result)) {
        return gui::TDialog::callMethod(name, args, result);
    }
    return true;
}

} // namespace zpv::dokument
