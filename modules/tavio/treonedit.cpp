#include "modules/tavio/treonedit.h"

#include "gui/button.h"
#include "db/shownquery.h"
#include "db/tresult.h"
#include "gui/elementdyn.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/windowplace.h"
#include "gui/ticon.h"
#include "gui2/tdialogedit.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/tavio/floorpicture.h"
#include "modules/tavio/taviosql.h"
#include "modules/tavio/trackergeometry.h"
#include "modules/tavio/ttracker.h"
#include "platform/dyncall.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace zpv::tavio {

namespace {

constexpr QPoint kTabsAt{4, 4};
constexpr QSize kTabsSize{520, 420};
constexpr int kTabHeight = 28;
constexpr QSize kPictureSize{512, 384};

QPoint upward(const QWidget *w, const QMouseEvent *event)
{
    return pointerUp(event->position().toPoint(), w->height());
}

} // namespace

// ---- table button ----

TableButton::TableButton(QWidget *picture, TReonEdit *editor, int area, int code, const QString &caption)
    : QPushButton(caption.trimmed(), picture), m_editor(editor), m_area(area), m_code(code)
{
    setFocusPolicy(Qt::NoFocus);
}

void TableButton::mousePressEvent(QMouseEvent *event)
{
    if (!m_editor)
        return;
    if (event->button() == Qt::LeftButton)
        m_editor->onLbDown(this, upward(this, event));
    else if (event->button() == Qt::RightButton)
        m_editor->tableMenu(this, upward(this, event));
}

void TableButton::mouseMoveEvent(QMouseEvent *event)
{
    if (m_editor)
        m_editor->onMotion(this, upward(this, event));
}

void TableButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_editor && event->button() == Qt::LeftButton)
        m_editor->onLbUp(this, upward(this, event));
}

namespace {

// A position {x, y} as scripts pass it; anything else is the origin.
QPoint pointArg(const Value &v)
{
    return v.size() == 2 ? QPoint(v.at(0).toInt(), v.at(1).toInt()) : QPoint();
}

const DynTable<QWidget> &tableButtonTable()
{
    static const DynTable<QWidget> table(
        &gui::controlTable(),
        {{"Caption", [](const QWidget &w) { return Value(static_cast<const QPushButton &>(w).text()); },
          nullptr},
         {"Cargo",
          [](const QWidget &w) {
              const auto &b = static_cast<const TableButton &>(w);
              return Value::list(b.area(), b.code());
          },
          nullptr}},
        {{"SetCaption", [](QWidget &w, std::span<const Value> a) {
              static_cast<QPushButton &>(w).setText(arg(a, 0).text());
              return Value();
          }}});
    return table;
}

} // namespace

bool TableButton::getMember(QStringView name, Value &out) const
{
    return tableButtonTable().get(*this, name, out);
}

bool TableButton::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return tableButtonTable().call(*this, name, args, result);
}

// ---- picture area ----

PictureArea::PictureArea(QWidget *page, TReonEdit *editor) : QWidget(page), m_editor(editor)
{
    gui::setBackground(this, 15);
    gui::placeChild(this, {4, 4}, kPictureSize);
}

void PictureArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_editor)
        m_editor->imgDraw(this, painter);
}

void PictureArea::mousePressEvent(QMouseEvent *event)
{
    if (m_editor && event->button() == Qt::RightButton)
        m_editor->areaMenu(this, upward(this, event));
}

void PictureArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_editor && event->button() == Qt::LeftButton)
        m_editor->deSelect();
}

// ---- area tab ----

AreaTab::AreaTab(QWidget *parent, TReonEdit *editor, int code, int index, const QString &caption,
                 double preOffset, double postOffset)
    : QWidget(parent), m_code(code), m_index(index), m_pre(preOffset), m_post(postOffset)
{
    // The tab row shares the page's 520 pixels among the tabs by the offsets (percent).
    const int left = qRound(kTabsSize.width() * preOffset / 100.0);
    const int right = kTabsSize.width() - qRound(kTabsSize.width() * postOffset / 100.0);
    m_tab = gui::newButton(parent, caption.trimmed(),
                           {kTabsAt.x() + left, kTabsAt.y() + kTabsSize.height() - kTabHeight},
                           {right - left, kTabHeight}, u"12.MS Sans Serif Bold");
    m_tab->setCheckable(true);
    m_tab->setFocusPolicy(Qt::TabFocus);
    m_tab->show();
    QObject::connect(m_tab, &QPushButton::clicked, editor, [this, editor] {
        m_tab->setChecked(!m_minimized);
        editor->tabSelect(this);
    });
    gui::placeChild(this, kTabsAt, {kTabsSize.width(), kTabsSize.height() - kTabHeight});
    gui::setBackground(this, -2);
    m_picture = new PictureArea(this, editor);
    hide();
}

AreaTab::~AreaTab()
{
    delete m_tab.data();
}

QString AreaTab::caption() const
{
    return m_tab ? m_tab->text() : QString();
}

void AreaTab::setCaption(const QString &caption)
{
    if (m_tab)
        m_tab->setText(caption);
}

void AreaTab::minimize()
{
    m_minimized = true;
    hide();
    if (m_tab)
        m_tab->setChecked(false);
}

void AreaTab::maximize()
{
    m_minimized = false;
    show();
    raise();
    if (m_tab)
        m_tab->setChecked(true);
}

namespace {

const DynTable<QWidget> &areaTabTable()
{
    static const DynTable<QWidget> table(
        &gui::controlTable(),
        {{"Caption", [](const QWidget &w) { return Value(static_cast<const AreaTab &>(w).caption()); },
          [](QWidget &w, const Value &v) { static_cast<AreaTab &>(w).setCaption(v.text()); }},
         {"Cargo",
          [](const QWidget &w) {
              const auto &t = static_cast<const AreaTab &>(w);
              return Value::list(t.code(), t.index());
          },
          nullptr},
         {"Minimized", [](const QWidget &w) { return Value(static_cast<const AreaTab &>(w).minimized()); },
          nullptr},
         {"PreOffset", [](const QWidget &w) { return Value(static_cast<const AreaTab &>(w).preOffset()); },
          nullptr},
         {"PostOffset", [](const QWidget &w) { return Value(static_cast<const AreaTab &>(w).postOffset()); },
          nullptr}},
        {{"Minimize", [](QWidget &w, std::span<const Value>) {
              static_cast<AreaTab &>(w).minimize();
              return Value();
          }},
         {"Maximize", [](QWidget &w, std::span<const Value>) {
              static_cast<AreaTab &>(w).maximize();
              return Value();
          }},
         {"Configure", [](QWidget &, std::span<const Value>) { return Value(); }}});
    return table;
}

} // namespace

bool AreaTab::getMember(QStringView name, Value &out) const
{
    return areaTabTable().get(*this, name, out);
}

bool AreaTab::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return areaTabTable().call(*this, name, args, result);
}

// ---- the window ----

TReonEdit::TReonEdit(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(u"TReonEdit"_qs);
    setTitle(u"Reoni"_qs);
    setMinMaxButtons(false, false);
    setFont(gui::platformFont(u"8.Arial"));
    gui::setBackground(this, -2);
    m_mnuReon = gui::named(new QMenu(u"Akcije"_qs, this), "MnuReon");
    m_mnuSto = gui::named(new QMenu(u"Akcije"_qs, this), "MnuSto");

    struct Group
    {
        const char *frame, *label, *caption;
        int y;
    };
    const Group groups[] = {{"GrpReon", "LblReon", "Reoni", 216}, {"GrpSto", "LblSto", "Stolovi", 4}};
    QWidget *frames[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Group &g = groups[i];
        auto *frame = gui::named(new gui::TBoxRecessed(this, {528, g.y}, {100, 208}), g.frame);
        auto *label = gui::named(new QLabel(QString::fromLatin1(g.caption), frame), g.label);
        label->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        gui::setBackground(label, 15);
        gui::placeChild(label, {2, 186}, {96, 20});
        frames[i] = frame;
    }
    QWidget *areas = frames[0], *tables = frames[1];
    gui::named(sifarnik::newIcon(areas, 701, {24, 128}, [this] { reonAdd(); }, {48, 48}), "IcoReonAdd");
    gui::named(sifarnik::newIcon(areas, 702, {24, 68}, [this] { reonUpd(); }, {48, 48}), "IcoReonUpd");
    gui::named(sifarnik::newIcon(areas, 703, {24, 8}, [this] { reonDel(); }, {48, 48}), "IcoReonDel");
    gui::named(sifarnik::newIcon(tables, 701, {24, 128}, [this] { stoAdd(); }, {48, 48}), "IcoStoAdd");
    gui::named(sifarnik::newIcon(tables, 703, {24, 68}, [this] { stoDel(); }, {48, 48}), "IcoStoDel");
}

TReonEdit::~TReonEdit() = default;

QString TReonEdit::firm() const
{
    return sifarnik::currentFirm();
}

QStringList TReonEdit::plan(const QStringList &more) const
{
    return QStringList{firm(), m_objekat} + more;
}

std::optional<QString> TReonEdit::askName(const QString &title, const QString &start,
                                          const QString &caption, const QString &picture)
{
    modina2::TDialogEdit dlg(this);
    dlg.setTitle(title);
    dlg.addCtrl(ValueList{Value(u"strNaziv"_qs), Value(start), Value(), Value(caption), Value(), Value(),
                          picture.isEmpty() ? Value() : Value(picture)});
    dlg.create();
    QWidget *app = sifarnik::mainWindow();
    centerOn(&dlg, app ? app : this);
    if (!dlg.showModal(Value(1)))
        return std::nullopt;
    Value typed;
    dlg.getMember(u"strNaziv", typed);
    return typed.text();
}

void TReonEdit::create()
{
    if (m_created)
        return;
    m_created = true;
    onFormLoad();
}

void TReonEdit::onFormLoad()
{
    m_mnuReon->addAction(u"Ucitaj sliku"_qs, this, [this] { imgAkc(u"LOAD"_qs); });
    m_mnuReon->addSeparator();
    m_mnuReon->addAction(u"Ukloni sliku"_qs, this, [this] { imgAkc(u"DELETE"_qs); });
    m_mnuSto->addAction(u"Kopiraj"_qs, this, [this] { stoAkc(u"CLONE"_qs); });
    m_mnuSto->addSeparator();
    m_mnuSto->addAction(u"Preimenuj"_qs, this, [this] { stoAkc(u"RENAME"_qs); });
    reonDisp();
}

void TReonEdit::reonDisp()
{
    // No selection may outlive the pages destroyed below.
    if (m_track)
        deSelect();
    qDeleteAll(std::exchange(m_tabs, {}));
    m_bmp.clear();

    const auto areas = shownQuery(nullptr, sql::areaList, plan());
    if (!areas || !areas.value())
        return;
    const TResult &rs = *areas.value();
    const int n = rs.rows();
    const double share = n > 0 ? 100.0 / n : 0;
    for (int i = 1; i <= n; ++i) {
        const int code = rs.fieldGet(Value(u"sifra"_qs), i).toInt();
        auto *tab = new AreaTab(this, this, code, i, rs.fieldGet(Value(u"naziv"_qs), i).text(),
                                (i - 1) * share, 100 - i * share);
        m_tabs << tab;
        QImage image;
        if (rs.fieldGet(Value(u"slika"_qs), i).toInt64() > 0) { // an oid may pass 2^31
            const auto bytes = readPicture(firm(), m_objekat, code);
            if (bytes)
                image = decodedPicture(bytes.value());
            else
                showFailure(bytes.error());
        }
        m_bmp << image;

        const auto tables = shownQuery(nullptr, sql::tableList, plan({QString::number(code)}));
        if (!tables || !tables.value())
            continue;
        const TResult &t = *tables.value();
        for (int r = 1; r <= t.rows(); ++r) {
            const auto num = [&t, r](const char16_t *column) {
                return t.fieldGet(Value(QString::fromUtf16(column)), r).toInt();
            };
            addTableButton(tab->picture(), num(u"reon"), num(u"sifra"),
                           t.fieldGet(Value(u"naziv"_qs), r).text(), {num(u"pozx"), num(u"pozy")},
                           {num(u"velx"), num(u"vely")});
        }
    }
}

TableButton *TReonEdit::addTableButton(PictureArea *area, int reon, int code, const QString &caption,
                                       QPoint pos, QSize size)
{
    auto *button = new TableButton(area, this, reon, code, caption);
    gui::placeChild(button, pos, size);
    button->show();
    return button;
}

void TReonEdit::tabSelect(AreaTab *tab)
{
    m_nTab = tab->index();
    deSelect();
    for (AreaTab *t : std::as_const(m_tabs))
        if (t != tab)
            t->minimize();
    tab->maximize();
}

void TReonEdit::imgDraw(PictureArea *area, QPainter &painter)
{
    if (m_nTab < 1 || m_nTab > m_bmp.size() || m_bmp.at(m_nTab - 1).isNull())
        return;
    // The corners (2, 2) and (W - 4, H - 4), y upward; stretched, rows and columns dropped
    // rather than blended.
    const int w = area->width(), h = area->height();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(2, 4, w - 6, h - 6), m_bmp.at(m_nTab - 1));
}

AreaTab *TReonEdit::frontTab() const
{
    for (AreaTab *t : m_tabs)
        if (!t->minimized())
            return t;
    return nullptr;
}

AreaTab *TReonEdit::shownTab() const
{
    return m_nTab >= 1 && m_nTab <= m_tabs.size() ? m_tabs.at(m_nTab - 1) : nullptr;
}

void TReonEdit::areaMenu(PictureArea *area, QPoint pos)
{
    m_mnuReon->popup(area->mapToGlobal(QPoint(pos.x(), area->height() - pos.y())));
}

void TReonEdit::closeEvent(QCloseEvent *event)
{
    // A table still selected keeps the place it was given.
    deSelect();
    gui::TDialog::closeEvent(event);
}

const DynTable<TReonEdit> &TReonEdit::names()
{
    static const DynTable<TReonEdit> table(
        {{"Objekat", [](const TReonEdit &w) { return Value(w.m_objekat); }, nullptr},
         {"Track", [](const TReonEdit &w) { return w.m_track ? objectValue(w.m_track.data()) : Value(); },
          nullptr},
         {"RefPos",
          [](const TReonEdit &w) { return w.m_refPos ? Value::list(w.m_refPos->x(), w.m_refPos->y()) : Value(); },
          nullptr},
         {"nTab", [](const TReonEdit &w) { return Value(w.m_nTab); }, nullptr},
         {"aTab",
          [](const TReonEdit &w) {
              ValueList tabs;
              for (AreaTab *t : w.m_tabs)
                  tabs.push_back(objectValue(t));
              return Value::array(std::move(tabs));
          },
          nullptr},
         {"aBmp",
          [](const TReonEdit &w) {
              ValueList sizes;
              for (const QImage &i : w.m_bmp)
                  sizes.push_back(Value::list(i.width(), i.height()));
              return Value::array(std::move(sizes));
          },
          nullptr}},
        {{"Create", gui::createCall<TReonEdit>},
         {"OnFormLoad", dynCall<&TReonEdit::onFormLoad>},
         {"ReonDisp", dynCall<&TReonEdit::reonDisp>},
         {"ReonAdd", dynCall<&TReonEdit::reonAdd>},
         {"ReonUpd", dynCall<&TReonEdit::reonUpd>},
         {"ReonDel", dynCall<&TReonEdit::reonDel>},
         {"ImgAkc", dynCall<&TReonEdit::imgAkc>},
         {"StoAdd", [](TReonEdit &w, std::span<const Value> a) {
              const Value p = arg(a, 0), s = arg(a, 1);
              w.stoAdd(p.size() == 2 ? std::optional(QPoint(p.at(0).toInt(), p.at(1).toInt())) : std::nullopt,
                       s.size() == 2 ? std::optional(QSize(s.at(0).toInt(), s.at(1).toInt())) : std::nullopt);
              return Value();
          }},
         {"StoDel", dynCall<&TReonEdit::stoDel>},
         {"StoAkc", dynCall<&TReonEdit::stoAkc>},
         {"DeSelect", dynCall<&TReonEdit::deSelect>},
         {"TabSelect", [](TReonEdit &w, std::span<const Value> a) {
              if (auto *tab = qobject_cast<AreaTab *>(widgetOf(arg(a, 0))); tab && w.tabs().contains(tab))
                  w.tabSelect(tab);
              return Value();
          }},
         {"Select", [](TReonEdit &w, std::span<const Value> a) {
              if (auto *b = qobject_cast<TableButton *>(widgetOf(arg(a, 0))))
                  w.select(b);
              return Value();
          }},
         {"OnLbDown", [](TReonEdit &w, std::span<const Value> a) {
              if (auto *b = qobject_cast<TableButton *>(widgetOf(arg(a, 0))))
                  w.onLbDown(b, pointArg(arg(a, 1)));
              return Value();
          }},
         {"OnMotion", [](TReonEdit &w, std::span<const Value> a) {
              if (auto *b = qobject_cast<TableButton *>(widgetOf(arg(a, 0))))
                  w.onMotion(b, pointArg(arg(a, 1)));
              return Value();
          }},
         {"OnLbUp", [](TReonEdit &w, std::span<const Value> a) {
              if (auto *b = qobject_cast<TableButton *>(widgetOf(arg(a, 0))))
                  w.onLbUp(b, pointArg(arg(a, 1)));
              return Value();
          }},
         // The picture is painted when the platform asks: a call asks for that painting.
         {"ImgDraw", [](TReonEdit &, std::span<const Value> a) {
              QWidget *target = widgetOf(arg(a, 0));
              if (auto *tab = qobject_cast<AreaTab *>(target))
                  target = tab->picture();
              if (auto *picture = qobject_cast<PictureArea *>(target))
                  picture->update();
              return Value();
          }}});
    return table;
}

bool TReonEdit::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TReonEdit::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::tavio
