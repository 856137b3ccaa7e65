#include "modules/klijenti/tkliizbor.h"

#include "gui/button.h"
#include "db/login.h"
#include "db/pgwrite.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/klijenti/klijentirows.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/globals.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace zpv::klijenti {

using namespace sifarnik;

namespace {

// Only the firms the user's group may use, as the server's policies read his rights.
const QStringList kFirms = {
    "select sifra, naziv, adresa, mesto, pib, tel, fax, status",
    "from klijenti",
    "where case when $BUFFER='' then true else (sifra=$BUFFER or to_ascii(naziv) ilike",
    "to_ascii('%@BUFFER%') or pib=$BUFFER or mb=$BUFFER) end",
    "and case $STATUS when 0 then status=false when 1 then status=true when 2 then true end",
    "and sifra = any (zastita.firme())",
    "order by sifra;"};

QLabel *rowLabel(QWidget *parent, const QString &caption, QPoint lowerLeft, int width)
{
    auto *l = new QLabel(caption + u' ', parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(230, 230, 230));
    p.setColor(QPalette::WindowText, gui::platformColor(1));
    l->setPalette(p);
    l->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    gui::placeChild(l, lowerLeft, {width, 24});
    return l;
}

bool isYear(const QString &year)
{
    static const QRegularExpression four(QStringLiteral("^[0-9]{4}$"));
    return four.match(year).hasMatch();
}

Result<void> switchYear(const QString &year)
{
    const Value app = globalVariable(u"SysApp");
    const QString old = member(app, u"Godina").toDisplayString().trimmed();
    if (year == old)
        return {};
    const Value exists =
        firstRow(QStringLiteral("select count(*) as n from pg_namespace where nspname=$1"),
                 {QStringLiteral("posl") + year});
    if (!isYear(year) || member(exists, u"n").toInt() == 0)
        return makeError(QStringLiteral("Poslovna godina ") + year
                         + QStringLiteral(" nema svoju šemu u bazi podataka. Ostaje godina ") + old + u'.');
    const auto pg = defaultConnection();
    // Remembered by the connection, so a reconnect comes back to the chosen year.
    if (const Result<void> entered = login::enterYear(*pg, year); !entered)
        return makeError(entered.error().message + QStringLiteral(" Ostaje godina ") + old + u'.');
    PGSCHEMAREMOVE(pg.get(), QStringLiteral("posl") + old);
    setMember(app, u"Godina", Value(year));
    return {};
}

void switchFirm(const QString &firm)
{
    if (currentFirm().trimmed() == firm.trimmed())
        return;
    TType *kli = TType::from(globalVariable(u"SysKli"));
    if (!kli)
        return;
    kli->clear();
    const QList<Value> rows =
        rowPairs(QStringLiteral("select * from klijenti where sifra=$1"), {firm});
    if (rows.isEmpty()) {
        gui::warning(QStringLiteral("Greska pri ucitavanju Klijenta ") + u'\'' + firm + u'\'' +
                         QStringLiteral(" !"),
                     QStringLiteral("Paznja"));
        return;
    }
    for (int i = 0; i < rows.first().size(); ++i) {
        QString name = rows.first().at(i).at(0).text();
        name[0] = name[0].toUpper();
        kli->set(name, rows.first().at(i).at(1));
    }
}

} // namespace

QList<QWidget *> moduleWindows(const QWidget *except)
{
    QWidget *desktop = sifarnik::desktop();
    const QList<QWidget *> candidates = desktop ? desktop->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)
                                                : QApplication::topLevelWidgets();
    QList<QWidget *> out;
    for (QWidget *w : candidates) {
        auto *form = qobject_cast<gui::TDialog *>(w);
        if (form && w != except && w->isVisible() && !sameName(form->className(), u"TMain"))
            out << w;
    }
    return out;
}

Result<void> chooseFirmYear(const QString &firm, const QString &year, const QWidget *chooser)
{
    // The old firm's and year's windows finish (their close handlers write) before anything
    // switches under them.
    for (QWidget *w : moduleWindows(chooser)) {
        const QString title = w->windowTitle();
        if (!w->close() || w->isVisible())
            return makeError(QStringLiteral("Prozor \"") + title
                             + QStringLiteral("\" nije zatvoren; klijent i godina nisu promenjeni."));
    }
    Result<void> yearChanged = switchYear(year);
    switchFirm(firm);
    const Value app = sysMember(u"SysApp", u"App");
    callMethod(app, u"SetInfo");
    return yearChanged;
}

TKliIzbor::TKliIzbor(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(QStringLiteral("TKliIzbor"));
    setTitle(QStringLiteral("Izbor Klijenta"));
    setFont(gui::platformFont(u"8.Arial"));
}

TKliIzbor::~TKliIzbor() = default;

void TKliIzbor::create()
{
    if (m_created)
        return;
    m_created = true;
    const int y = 312;
    gui::named(rowLabel(this, QStringLiteral("Pretraga"), {4, y}, 60), "LblTrazi");
    m_edtTrazi = gui::named(new gui::TEditString(this, {68, y}, {120, 24}), "EdtTrazi");
    m_edtTrazi->valid = makeBlock([this](std::span<const Value>) {
        trazi();
        return Value(true);
    });
    m_edtTrazi->create();
    gui::named(newIcon(this, 653, {192, y}, [this] { trazi(); }), "IcoTrazi");
    m_chkTrazi = gui::named(new QCheckBox(QStringLiteral("Aktivni"), this), "ChkTrazi");
    m_chkTrazi->setTristate(true);
    m_chkTrazi->setCheckState(Qt::Checked);
    m_chkTrazi->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    gui::placeChild(m_chkTrazi, {220, y}, {100, 24});
    connect(m_chkTrazi, &QCheckBox::stateChanged, this, [this](int s) {
        chkClick(s == Qt::Checked ? 1 : s == Qt::Unchecked ? 0 : 2);
    });
    gui::named(rowLabel(this, QStringLiteral("Radna godina"), {324, y}, 84), "LblRg");
    m_lstRg = gui::named(new TDsListBox(this), "LstRg");
    gui::placeChild(m_lstRg, {412, y}, {76, 24});
    m_lstRg->setFont(gui::platformFont(u"8.MS Sans Serif"));
    zpv::setMember(m_lstRg->qry(), u"Query",
                   Value(QStringLiteral("select godina as naziv, godina as sifra from godina order by godina desc;")));
    m_btnOdaberi = gui::newButton(this, QStringLiteral("Odaberi"), {492, y}, {100, 24},
                                  u"8.MS Sans Serif Bold", "BtnOdaberi", [this] { odaberi(); });

    m_qry = newQuery(kFirms, {{"Buffer", Value(currentFirm().trimmed())}, {"Status", Value(2)}});
    m_ds = newCursor(m_qry);
    m_brw = gui::named(newGrid(this, m_ds,
                    {"DEFAULT", {"status", "sifra", "naziv", "pib", "tel", "fax", "adresa", "mesto"},
                     {Value(), 5, 20, 13, 12, 12, 30, 20}},
                    {4, 4}, {624, 300}), "Brw");
    m_brw->itemSelected = block([this](std::span<const Value>) { odaberi(); });
    m_brw->create();
    m_lstRg->setData(sysMember(u"SysApp", u"Godina"));
    m_edtTrazi->setData(Value(currentFirm().trimmed()));
}

void TKliIzbor::chkClick(int state)
{
    const char *captions[] = {"Neaktivni", "Aktivni", "Svi"};
    if (state >= 0 && state <= 2)
        m_chkTrazi->setText(QString::fromLatin1(captions[state]));
}

void TKliIzbor::trazi()
{
    TQuery *q = TQuery::from(m_qry);
    q->setParam(u"Buffer", Value(m_edtTrazi->getData().text().trimmed()));
    const Qt::CheckState s = m_chkTrazi->checkState();
    q->setParam(u"Status", Value(s == Qt::Checked ? 1 : s == Qt::Unchecked ? 0 : 2));
    m_ds->refresh();
    if (m_ds->rowCount() == 0)
        m_edtTrazi->setFocus();
    else
        m_brw->setFocus();
}

void TKliIzbor::odaberi()
{
    if (m_ds->rowCount() == 0)
        return;
    const QString firm = m_ds->get(Value("sifra")).toDisplayString();
    const Value year = m_lstRg->getData();
    const QString godina = year.isNil() ? sysMember(u"SysApp", u"Godina").toDisplayString()
                                        : year.toDisplayString().trimmed();
    const Result<void> done = chooseFirmYear(firm, godina, this);
    if (!done)
        gui::warning(done.error().message, kAttention);
    close();
}

void TKliIzbor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    gui::TDialog::keyPressEvent(event);
}

bool TKliIzbor::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Ds"))
        out = Value(ObjectPtr(m_ds));
    else if (sameName(name, u"Qry"))
        out = m_qry;
    else
        return gui::TDialog::getMember(name, out);
    return true;
}

bool TKliIzbor::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    if (sameName(name, u"Create")) {
        result = gui::createCall(*this, args);
    } else if (sameName(name, u"Trazi")) {
        trazi();
    } else if (sameName(name, u"Odaberi")) {
        odaberi();
    } else if (sameName(name, u"ChkClick")) {
        chkClick(args.empty() ? -1 : args[0].toInt());
    } else {
        return gui::TDialog::callMethod(name, args, result);
    }
    return true;
}

} // namespace zpv::klijenti
