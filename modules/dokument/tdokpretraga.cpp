#include "modules/dokument/tdokpretraga.h"

#include "modules/dokument/dokservices.h"
#include "modules/dokument/dokview.h"
#include "modules/dokument/elements.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "platform/dyncall.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/message.h"
#include "modules/sifarnik/formkit.h"

#include <QCheckBox>
#include <QLabel>

namespace zpv::dokument {

namespace {

const QStringList kYears = {
    QStringLiteral("select godina as naziv, godina as sifra"),
    QStringLiteral("from godina"),
    QStringLiteral("order by godina desc;"),
};

const QStringList kPlaces = {
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from mbroj($KLIJENT)"),
    QStringLiteral("order by tip, oj, vid;"),
};

// Only the kinds the user's group may see are offered and found; the set of those kinds is
// read once per statement (a right checked per row made the window wait on every document).
// A kind is offered when one search row of it is the user's: one probe per kind stops at the
// first, where reading the kinds off every row put each through the row rules.
const QStringList kKinds = {
    QStringLiteral("select v.sifra||' '||v.naziv as naziv, v.sifra"),
    QStringLiteral("from (select distinct p.vd from vd_prava() p (vd)"),
    QStringLiteral("where exists (select 1 from tts where klijent=$KLIJENT and tts.vd=p.vd)) t"),
    QStringLiteral("left outer join vd v on v.sifra=t.vd"),
    QStringLiteral("order by v.sifra;"),
};

const QStringList kSearch = {
    QStringLiteral("select t.godina, t.vd, v.naziv, t.objekat, substr(t.dokid,7,6)::char(6) as "
                   "broj, t.naslov, t.opis, t.dokid"),
    QStringLiteral("from (select godina, dokid, objekat, vd, naslov, opis"),
    QStringLiteral("from tts"),
    QStringLiteral("where klijent=$KLIJENT"),
    QStringLiteral("and case when $CHKGODINA  then godina=$GODINA              else true end"),
    QStringLiteral("and case when $CHKOBJ     then objekat=$OBJ                else true end"),
    QStringLiteral("and case when $CHKVD      then vd=$VD                      else true end"),
    QStringLiteral("and case when $CHKTEKST   then tekst @@ to_tsquery($TEKST) else true end"),
    QStringLiteral("and vd in (select vd_prava())) t"),
    QStringLiteral("left outer join vd v on v.sifra=t.vd"),
    QStringLiteral("order by t.godina, t.vd, t.objekat, t.dokid;"),
};

} // namespace

TDokPretraga::TDokPretraga(QWidget *owner)
    : gui::TDialog(owner, QPoint(279, 134), QSize(640, 480))
    , m_anchor(Value::array())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TDokPretraga"));
    setTitle(QStringLiteral("Pretraga dokumenata"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setFont(gui::platformFont(u"8.Arial"));
    const auto anchor = [this](QWidget *w, const char *x, const char *y, const char *wr,
                               const char *hr) {
        m_anchor.arrayPtr()->push_back(Value::list(
            objectValue(w),
            Value::list(Value(QString::fromLatin1(x)), Value(QString::fromLatin1(y))),
            Value::list(Value(QString::fromLatin1(wr)), Value(QString::fromLatin1(hr)))));
    };

    auto *grp = new gui::TBoxRaised(this, QPoint(4, 380), QSize(624, 60));
    gui::setMemberName(grp, QStringLiteral("GrpFilter"));
    anchor(grp, "XF", "YR", "XR", "YF");
    const auto check = [&](const char *name, const char *caption, QPoint at, int w, bool on) {
        auto *c = new Element<QCheckBox>(QStringLiteral("XbpCheckBox"), grp);
        c->setText(QString::fromUtf8(caption));
        gui::setMemberName(c, QString::fromLatin1(name));
        c->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
        c->setAutoFillBackground(true);
        gui::setBackground(c, 15);
        c->setChecked(on);
        gui::placeChild(c, at, QSize(w, 20));
        anchor(c, "XC", "YC", "XC", "YC");
        return c;
    };
    const auto list = [&](const char *name, QPoint at, int w, const QStringList &lines) {
        auto *l = new TDsListBox(grp);
        gui::setMemberName(l, QString::fromLatin1(name));
        TQuery::from(l->qry())->setQuery(sifarnik::templateText(lines));
        TQuery::from(l->qry())->setParam(u"Klijent", sifarnik::currentFirm());
        gui::placeChild(l, QPoint(at.x(), at.y() + 200 - 20), QSize(w, 20));
        anchor(l, "XC", "YC", "XC", "YC");
        return l;
    };
    m_chkGodina = check("ChkGodina", "Godina", {8, 32}, 64, true);
    m_lstGodina = list("LstGodina", {76, -148}, 60, kYears);
    m_chkObj = check("ChkObj", "Objekat", {140, 32}, 64, false);
    m_lstObj = list("LstObj", {208, -148}, 160, kPlaces);
    m_chkVd = check("ChkVd", "Vd", {372, 32}, 36, false);
    m_lstVd = list("LstVd", {412, -148}, 160, kKinds);
    auto *lbl = new Element<QLabel>(QStringLiteral("XbpStatic"), grp);
    lbl->setText(QStringLiteral("Tekst"));
    gui::setMemberName(lbl, QStringLiteral("LblTxt"));
    lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    gui::placeChild(lbl, QPoint(8, 8), QSize(64, 20));
    anchor(lbl, "XC", "YC", "XC", "YC");
    m_edtTxt = new gui::TEditString(grp, QPoint(76, 8), QSize(496, 20));
    gui::setMemberName(m_edtTxt, QStringLiteral("EdtTxt"));
    m_edtTxt->setLength(1024);
    m_edtTxt->valid = makeBlock([this](std::span<const Value>) {
        trazi();
        return Value(true);
    });
    m_edtTxt->create();
    anchor(m_edtTxt, "XC", "YC", "XC", "YC");
    auto *ico = sifarnik::newIcon(
        grp, 653, QPoint(580, 16), [this] { trazi(); }, QSize(32, 32));
    gui::setMemberName(ico, QStringLiteral("IcoSearch"));
    anchor(ico, "XC", "YC", "XF", "YF");

    m_qry = TQuery::newObject();
    TQuery &q = *TQuery::from(m_qry);
    q.setQuery(sifarnik::templateText(kSearch));
    q.setParam(u"Klijent", sifarnik::currentFirm());
    q.setParam(u"ChkGodina", true);
    q.setParam(u"Godina", QString());
    q.setParam(u"ChkObj", false);
    q.setParam(u"Obj", QString());
    q.setParam(u"ChkVd", false);
    q.setParam(u"Vd", QString());
    q.setParam(u"ChkTekst", false);
    q.setParam(u"Tekst", QString());
    m_ds = TPgTable::create(nullptr, m_qry, QString());

    m_brw = new TDsBrowse(this);
    gui::setMemberName(m_brw, QStringLiteral("Brw"));
    gui::placeChild(m_brw, QPoint(4, 4), QSize(624, 372));
    m_brw->dataSet = Value(ObjectPtr(m_ds));
    m_brw->fntSize = 10;
    m_brw->footter = false;
    m_brw->sizeCols = false;
    m_brw->colorSchema = QStringLiteral("GRAY");
    m_brw->colNames = {QStringLiteral("godina"), QStringLiteral("vd"), QStringLiteral("naziv"),
                       QStringLiteral("objekat"), QStringLiteral("broj"),
                       QStringLiteral("naslov"), QStringLiteral("opis")};
    m_brw->colPictures = Value::list(Value(4.0), Value(3.0), Value(30.0), Value(3.0), Value(6.0),
                                     Value(40.0), Value(100.0));
    m_brw->itemSelected = makeBlock([this](std::span<const Value>) {
        odaberi();
        return Value();
    });
    anchor(m_brw, "XF", "YF", "XR", "YR");
    m_brw->create();

    anchoring(m_anchor);
    m_anchored = true;
    onFormLoad();
}

void TDokPretraga::onFormLoad()
{
    m_lstGodina->setData(member(globalVariable(u"SysApp"), u"Godina"));
    m_lstObj->setData(Value());
    m_lstVd->setData(Value());
}

void TDokPretraga::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_anchored)
        onResize(m_anchor);
}

void TDokPretraga::trazi()
{
    const QString text = searchExpression(m_edtTxt->getData().text());
    TQuery &q = *TQuery::from(m_qry);
    q.setParam(u"ChkGodina", m_chkGodina->isChecked());
    q.setParam(u"Godina", m_lstGodina->getData());
    q.setParam(u"ChkObj", m_chkObj->isChecked());
    q.setParam(u"Obj", m_lstObj->getData());
    q.setParam(u"ChkVd", m_chkVd->isChecked());
    q.setParam(u"Vd", m_lstVd->getData());
    q.setParam(u"ChkTekst", !text.isEmpty());
    q.setParam(u"Tekst", text);
    m_ds->refresh();
}

void TDokPretraga::odaberi()
{
    if (m_ds->rowCount() == 0)
        return;
    const QString godina = m_ds->get(Value(QStringLiteral("godina"))).text().trimmed();
    if (godina != member(globalVariable(u"SysApp"), u"Godina").text().trimmed()) {
        gui::warning(QStringLiteral("Pogled dokumenata van tekuce godine nije podrzan."),
                     QStringLiteral("Paznja"), this);
        return;
    }
    dokView(sifarnik::desktop(), this, QString(), m_ds->get(Value(QStringLiteral("dokid"))).text());
}

const DynTable<TDokPretraga> &TDokPretraga::names()
{
    static const DynTable<TDokPretraga> table(
        {{"Anchor", [](const TDokPretraga &w) { return w.m_anchor; }, nullptr},
         {"Qry", [](const TDokPretraga &w) { return w.m_qry; }, nullptr},
         {"Ds", [](const TDokPretraga &w) { return Value(ObjectPtr(w.m_ds)); }, nullptr}},
        {{"OnFormLoad", dynCall<&TDokPretraga::onFormLoad>},
         {"Trazi", dynCall<&TDokPretraga::trazi>},
         {"Odaberi", dynCall<&TDokPretraga::odaberi>}});
    return table;
}

bool TDokPretraga::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TDokPretraga::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::dokument
