#include "treportdlg.h"

#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/icons.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/gridview.h"
#include "platform/codeblock.h"
#include "platform/folders.h"
#include "platform/gui/fonts.h"
#include "platform/gui/posted.h"
#include "report/reportengine.h"

#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zpv::reportdlg {

namespace {

// The report list of a selector, in the links' order; a link without its definition is
// listed with an empty code and name.
const char *const kListQuery[] = {
    "select s.sifra, s.naziv",
    "from (select * from vd_report_link where vd=$VD and vid=$VID) l",
    "left outer join vd_report s on s.sifra=l.sifra",
    "order by l.poredak;",
};

const std::pair<const char *, const char *> kSaveMenu[] = {
    {"PDF", "PDF1"}, {"PDF Kompresovan", "PDF2"}, {"SVG", "SVG"}, {"CSV", "CSV"},
    {"Text", "TXT1"}, {"Text Pro", "TXT2"}, {"HTML", "HTML1"}, {"HTML Jednolisni", "HTML2"},
    {"Excel", "XLS1"}, {"Excel Jednolisni", "XLS2"}, {"MetaFile", "WMF"},
};

QIcon barIcon(int number)
{
    return QIcon(QStringLiteral(":/report/icons/%1.svg").arg(number));
}

} // namespace

TReportDlg::TReportDlg(QWidget *owner)
    : gui::TDialog(owner, QPoint(288, 211), QSize(540, 400)), inpType(TType::newObject()),
      m_qry(std::make_shared<TQuery>())
{
    setClassName(QStringLiteral("TReportDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(gui::platformFont(u"8.Arial"));
    setWindowIcon(gui::icon(652));
    setTitle(QStringLiteral("Štampa"));
    for (const char *line : kListQuery)
        m_qry->addLine(QString::fromUtf8(line));
    m_qry->setParam(u"Vd", Value(QString()));
    m_qry->setParam(u"Vid", Value(QString()));
    m_ds = TPgTable::create(defaultConnection(), Value(ObjectPtr(m_qry)));
}

TReportDlg::~TReportDlg() = default;

void TReportDlg::create()
{
    m_bar = gui::named(new QToolBar(this), "Bar");
    m_bar->setIconSize(QSize(32, 32));
    m_bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setMovable(false);
    m_brw = gui::named(new TDsBrowse(this), "Brw");
    m_brw->colorSchema = QStringLiteral("BLUE");
    m_brw->fntSize = 10;
    m_brw->sizeCols = false;
    m_brw->footter = false;
    m_brw->colNames = {QStringLiteral("sifra"), QStringLiteral("naziv")};
    m_brw->colPictures = Value::list(20, 40);
    QPointer<TReportDlg> self(this);
    m_brw->itemSelected = makeBlock([self](std::span<const Value>) {
        if (self)
            self->print();
        return Value();
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_brw, 1);
    layout->addWidget(m_bar);
    onFormLoad();
}

void TReportDlg::onFormLoad()
{
    workDir(QStringLiteral("Temp"));
    setTitle(vd + QLatin1Char('/') + vid);

    auto add = [this](const QString &caption, int image, const QString &key, bool checkable = false) {
        QAction *a = m_bar->addAction(barIcon(image), caption);
        a->setObjectName(key);
        a->setCheckable(checkable);
        connect(a, &QAction::triggered, this, [this, key] { barClick(key); });
        return a;
    };
    add(QStringLiteral("Štampa"), 104, QStringLiteral("Print"));
    add(QStringLiteral("Mail"), 105, QStringLiteral("Mail"));
    QAction *save = add(QStringLiteral("Snimi"), 106, QStringLiteral("Save"));
    m_saveMenu = new QMenu(this);
    for (const auto &[caption, key] : kSaveMenu) {
        QAction *item = m_saveMenu->addAction(QString::fromUtf8(caption));
        const QString k = QString::fromLatin1(key);
        item->setObjectName(k);
        connect(item, &QAction::triggered, this, [this, k] { mnuClick(k); });
    }
    save->setMenu(m_saveMenu);
    if (auto *button = qobject_cast<QToolButton *>(m_bar->widgetForAction(save)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    m_bar->addSeparator();
    add(QStringLiteral("Pečat"), 114, QStringLiteral("Pecat"), true);
    add(QStringLiteral("Potpis"), 113, QStringLiteral("Potpis"), true);
    m_bar->addSeparator();
    add(QStringLiteral("Izlaz"), 112, QStringLiteral("Exit"));

    m_qry->setParam(u"Vd", Value(vd));
    m_qry->setParam(u"Vid", Value(vid));
    m_ds->load();
    m_brw->dataSet = Value(ObjectPtr(m_ds));
    m_brw->create();
    m_brw->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // vd_report's columns are unbounded text, for which the grid takes no width from a
    // numeric picture: the pictures' 20 and 40 characters are set here.
    const int charWidth = m_brw->view()->fontMetrics().averageCharWidth();
    m_brw->view()->setColumnWidth(0, 20 * charWidth + 8);
    m_brw->view()->setColumnWidth(1, 40 * charWidth + 8);
}

QAction *TReportDlg::barAction(const QString &key) const
{
    for (QAction *a : m_bar->actions())
        if (a->objectName() == key)
            return a;
    return nullptr;
}

void TReportDlg::barClick(const QString &key)
{
    if (key == QLatin1String("Print"))
        print();
    else if (key == QLatin1String("Mail"))
        mail();
    else if (key == QLatin1String("Save"))
        save();
    else if (key == QLatin1String("Pecat"))
        lPecat = barAction(key)->isChecked();
    else if (key == QLatin1String("Potpis"))
        lPotpis = barAction(key)->isChecked();
    else if (key == QLatin1String("Exit"))
        gui::postClose(this);
}

void TReportDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        gui::postClose(this);
        return;
    }
    gui::TDialog::keyPressEvent(event);
}

bool TReportDlg::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Vd"))
        out = Value(vd);
    else if (sameName(name, u"Vid"))
        out = Value(vid);
    else if (sameName(name, u"InpType"))
        out = inpType;
    else if (sameName(name, u"lPecat"))
        out = Value(lPecat);
    else if (sameName(name, u"lPotpis"))
        out = Value(lPotpis);
    else if (sameName(name, u"Ds"))
        out = Value(ObjectPtr(m_ds));
    else if (sameName(name, u"Qry"))
        out = Value(ObjectPtr(m_qry));
    else
        return gui::TDialog::getMember(name, out);
    return true;
}

bool TReportDlg::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Vd"))
        vd = value.text();
    else if (sameName(name, u"Vid"))
        vid = value.text();
    else if (sameName(name, u"lPecat"))
        lPecat = value.logical();
    else if (sameName(name, u"lPotpis"))
        lPotpis = value.logical();
    else
        return gui::TDialog::setMember(name, value);
    return true;
}

bool TReportDlg::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    result = Value();
    if (sameName(name, u"Create"))
        result = gui::createCall(*this, args);
    else if (sameName(name, u"OnFormLoad"))
        onFormLoad();
    else if (sameName(name, u"Report"))
        // (definition file, title, parameter pairs): whether the engine could be set up.
        result = Value(report(arg(0).text(), arg(1).text(), arg(2)).ok());
    else if (sameName(name, u"Print"))
        print();
    else if (sameName(name, u"Save"))
        save();
    else if (sameName(name, u"Mail"))
        mail();
    else if (sameName(name, u"BarClick"))
        barClick(member(arg(0), u"Key").text());
    else if (sameName(name, u"MnuClick"))
        mnuClick(member(arg(0), u"Key").text());
    else if (sameName(name, u"MakeParam"))
        result = Value(makeParam(arg(0)));
    else if (sameName(name, u"Compose"))
        result = compose(arg(0).text(), arg(1).text(), arg(2).text(), arg(3).logical());
    else
        return gui::TDialog::callMethod(name, args, result);
    return true;
}

} // namespace zpv::reportdlg
