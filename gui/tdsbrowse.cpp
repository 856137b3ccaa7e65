#include "gui/tdsbrowse.h"

#include "gui/arkon/clipboard.h"
#include "gui/browserservices.h"
#include "gui/controlsupport.h"
#include "gui/dynprops.h"
#include "gui/elementdyn.h"
#include "gui/message.h"
#include "gui/widgetpart.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "platform/codeblock.h"
#include "platform/modalservice.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/picture.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zpv {

using namespace gui;

namespace {

// The footer's height when the grid has footers.
constexpr int kFooterHeight = 34;

// The dotted focus frame drawn around the grid on its parent while it has the focus.
class FocusFrame final : public QWidget
{
public:
    explicit FocusFrame(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }
    void around(const QRect &grid) { setGeometry(focusFrameRect(grid)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QPen pen(palette().color(QPalette::WindowText));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QFont gridFont(int points, bool bold)
{
    const QString name = QString::number(points > 0 ? points : 8)
                         + QLatin1String(bold ? ".Courier New CE Bold" : ".Courier New CE");
    return platformFont(name);
}

QString clipLine(const QList<Value> &values)
{
    return zpv::exportLine(Value::array(ValueList(values.begin(), values.end())));
}

} // namespace

QRect focusFrameRect(const QRect &grid)
{
    // Platform frame (x - 1, y - 2) .. (x + w + 2, y + h + 1), y growing upwards.
    return QRect(QPoint(grid.left() - 1, grid.top() - 1),
                 QPoint(grid.right() + 2, grid.bottom() + 2));
}

TDsBrowse::TDsBrowse(QWidget *parent)
    : QWidget(parent), m_view(new GridView(this)), m_menu(new QMenu(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_menu->setTitle(QStringLiteral("Akcije"));
    connect(m_view->gridHeader(), &GridHeader::sortClicked, this, &TDsBrowse::doSort);
    connect(m_view->gridHeader(), &GridHeader::filterClicked, this, &TDsBrowse::doFilter);
    connect(m_view, &GridView::contextMenuAt, this, [this](const QPoint &pos) {
        m_menu->popup(pos);
    });
    connect(m_view, &GridView::activatedRow, this, [this](int r) {
        evalValue(itemSelected, std::vector<Value>{Value::list(r + 1, m_view->currentIndex().column() + 1),
                                                  Value(), objectValue(this)});
    });
    // The form's keys (Enter, Delete, Insert, ...) after the grid moved its cursor.
    connect(m_view, &GridView::keyTyped, this, [this](int code) {
        evalValue(keyBoard, std::vector<Value>{Value(code), Value(), objectValue(this)});
    });
    connect(m_view, &GridView::focusChanged, this, [this](bool in) {
        if (!parentWidget())
            return;
        if (!m_focusFrame)
            m_focusFrame = new FocusFrame(parentWidget());
        static_cast<FocusFrame *>(m_focusFrame)->around(geometry());
        m_focusFrame->setVisible(in);
        if (in)
            m_focusFrame->raise();
    });
}

TDsBrowse::~TDsBrowse()
{
    destroyGrid();
}

void TDsBrowse::create()
{
    if (m_model)
        return;
    m_scheme = loadColorScheme(colorSchema);
    if (!dataSet.isNil() && !zpv::callMethod(dataSet, u"IsCreated").logical())
        zpv::callMethod(dataSet, u"Create");
    buildColumns();
    applyScheme();
    m_view->setFrozenColumns(m_leftFrozen);

    const struct
    {
        const char *caption;
        const char *kind;
    } items[] = {{"Kopiraj sve", "ALL"}, {nullptr, nullptr}, {"Kopiraj red", "ROW"},
                 {"Kopiraj kolonu", "COL"}, {nullptr, nullptr}, {"Kopiraj polje", "FLD"},
                 {nullptr, nullptr}, {"Maksimizuj pogled", nullptr},
                 {"Normalizuj pogled", nullptr}};
    for (const auto &item : items) {
        if (!item.caption) {
            m_items.append(m_menu->addSeparator());
            continue;
        }
        QAction *a = m_menu->addAction(QString::fromUtf8(item.caption));
        const QString kind = QString::fromLatin1(item.kind);
        connect(a, &QAction::triggered, this, [this, kind] {
            if (kind.isEmpty())
                minMax();
            else
                copy(kind);
        });
        m_items.append(a);
    }
    m_items[8]->setEnabled(false);
    show();
}

void TDsBrowse::buildColumns()
{
    if (dataSet.isNil())
        return;
    auto source = makeDataSetSource(dataSet);
    QList<GridColumn> columns = GridModel::makeColumns(*source, colNames, colPictures,
                                                       colToolTip);
    for (GridColumn &c : columns) {
        // The footer's own height before the caller's pairs, which may change it.
        if (footter)
            c.foot.height = kFooterHeight;
        applyColumnAttributes(c, colAttrib);
    }
    colNames.clear();
    for (const GridColumn &c : columns)
        colNames.append(c.name);
    m_model = new GridModel(std::move(source), this);
    m_model->setColumns(columns);
    m_view->setModel(m_model);
    m_view->setFont(gridFont(fntSize, false));
    m_view->horizontalHeader()->setFont(gridFont(fntSize, true));
    m_view->setFooterVisible(footter);
    if (m_view->footer())
        m_view->footer()->setFont(gridFont(fntSize, false));
    m_view->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_view->font()).height() + 4);
    m_view->horizontalHeader()->setSectionResizeMode(sizeCols ? QHeaderView::Interactive
                                                              : QHeaderView::Fixed);
    const int charWidth = QFontMetrics(m_view->font()).averageCharWidth();
    for (int i = 0; i < columns.size(); ++i) {
        const int chars =
            columns[i].width.value_or(int(std::max<qsizetype>(columns[i].caption.size(), 10)));
        m_view->setColumnWidth(i, std::max(chars * charWidth + 8,
                                           m_view->horizontalHeader()->sectionSizeHint(i)));
    }

    connect(m_model, &GridModel::rowAppended, this, [this] {
        if (isVisible())
            goLast();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, &TDsBrowse::syncCurrentFromDataSet);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (m_syncing || !current.isValid())
                    return;
                m_model->source()->goTo(current.row());
                if (current.row() != previous.row())
                    evalValue(itemMarked,
                              std::vector<Value>{Value::list(current.row() + 1, current.column() + 1),
                                                 Value(), objectValue(this)});
            });
    m_model->source()->listen([self = QPointer<TDsBrowse>(this)](int code) {
        if (self)
            self->handleEvent(DataSetChangeEvent, code, Value());
    });
    m_model->source()->goTo(0);
    syncCurrentFromDataSet();
}

void TDsBrowse::setLeftFrozen(const QList<int> &columns)
{
    m_leftFrozen = columns.isEmpty() ? 0 : *std::max_element(columns.begin(), columns.end());
    if (m_model)
        m_view->setFrozenColumns(m_leftFrozen);
}

void TDsBrowse::applyScheme()
{
    QPalette pal = m_view->palette();
    pal.setColor(QPalette::Base, m_scheme[ColorScheme::DatEx]);
    pal.setColor(QPalette::Text, m_scheme[ColorScheme::DatFg]);
    pal.setColor(QPalette::Highlight, m_scheme[ColorScheme::SelBg]);
    pal.setColor(QPalette::HighlightedText, m_scheme[ColorScheme::SelFg]);
    pal.setColor(QPalette::Window, m_scheme[ColorScheme::PanBg]);
    pal.setColor(QPalette::Button, m_scheme[ColorScheme::HdrBg]);
    pal.setColor(QPalette::ButtonText, m_scheme[ColorScheme::HdrFg]);
    m_view->setPalette(pal);
    m_view->viewport()->setAutoFillBackground(true);
    // The area no cell covers.
    QPalette vp = m_view->viewport()->palette();
    vp.setColor(QPalette::Base, m_scheme[ColorScheme::PanBg]);
    m_view->viewport()->setPalette(vp);
    QPalette head = m_view->horizontalHeader()->palette();
    head.setColor(QPalette::Button, m_scheme[ColorScheme::HdrBg]);
    head.setColor(QPalette::ButtonText, m_scheme[ColorScheme::HdrFg]);
    head.setColor(QPalette::Window, m_scheme[ColorScheme::HdrBg]);
    head.setColor(QPalette::WindowText, m_scheme[ColorScheme::HdrFg]);
    m_view->horizontalHeader()->setPalette(head);
    if (GridFooter *f = m_view->footer()) {
        QPalette fp = f->palette();
        fp.setColor(QPalette::Window, m_scheme[ColorScheme::FutBg]);
        fp.setColor(QPalette::WindowText, m_scheme[ColorScheme::FutFg]);
        f->setPalette(fp);
    }
    if (m_model) {
        // Row 1 (odd) has dat_ex, row 2 dat_bg, in the current order.
        m_model->setColours(m_scheme[ColorScheme::DatEx], m_scheme[ColorScheme::DatBg],
                            m_scheme[ColorScheme::DatFg]);
    }
}

void TDsBrowse::destroyGrid()
{
    if (m_model) {
        m_view->setModel(nullptr);
        delete m_model;
        m_model = nullptr;
    }
    if (!dataSet.isNil())
        zpv::callMethod(dataSet, u"Destroy");
    dataSet = Value();
    colNames.clear();
    colPictures = colAttrib = colToolTip = Value::array();
    m_sort = SortList();
    keyBoard = itemMarked = itemSelected = Value();
}

int TDsBrowse::recNo() const
{
    return m_model ? m_model->source()->currentRow() + 1 : 0;
}

void TDsBrowse::syncCurrentFromDataSet()
{
    if (!m_model)
        return;
    const int row = m_model->source()->currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_syncing = true;
    const int column = std::max(0, m_view->currentIndex().column());
    m_view->setCurrentIndex(m_model->index(row, column));
    m_syncing = false;
}

void TDsBrowse::goLast()
{
    const int last = m_model->rowCount() - 1;
    if (last < 0)
        return;
    m_model->source()->goTo(last);
    syncCurrentFromDataSet();
    m_view->scrollTo(m_view->currentIndex());
}

bool TDsBrowse::setCaption(const QString &pos, const QString &name, const Value &value)
{
    if (!m_model)
        return false;
    const int column = m_model->columnOf(name);
    if (column < 0)
        return false;
    const Value picture = colPictures.at(column);
    QString text = picture.isText() && !picture.text().isEmpty()
                       ? transformValue(value, picture.text())
                       : value.toDisplayString();
    text = text.trimmed();
    if (pos.isEmpty() || pos.toUpper() == u"H")
        m_model->setCaption(column, text);
    else
        m_model->setFooter(column, text);
    return true;
}

void TDsBrowse::doSort(int column, Qt::KeyboardModifiers modifiers)
{
    if (!m_model || column < 0 || column >= m_model->columnCount())
        return;
    const QString caption = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    m_sort.click(caption, modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier);
    for (int i = 0; i < m_model->columnCount(); ++i) {
        const QString c = m_model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        m_view->gridHeader()->setSortState(i, m_sort.state(c));
    }
    m_model->source()->indexOn(m_sort.indexField(), m_sort.indexDirection());
    m_model->reload();
}

void TDsBrowse::doFilter(int column)
{
    if (!m_model || column < 0 || column >= m_model->columnCount())
        return;
    const GridColumn &c = m_model->columns()[column];
    QList<Value> values;
    for (int r = 0; r < m_model->rowCount(); ++r)
        values.append(m_model->source()->valueAt(r, c.field));
    QStringList items{QStringLiteral("*")};
    for (const Value &v : distinctSorted(values)) {
        if (const std::optional<QString> t = filterItemText(v, colPictures.at(column)))
            items.append(*t);
    }

    QDialog popup(this, Qt::Popup | Qt::FramelessWindowHint);
    auto *list = new QListWidget(&popup);
    list->setFont(gridFont(fntSize, false));
    list->addItems(items);
    list->setCurrentRow(0);
    auto *layout = new QVBoxLayout(&popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    const QRect strip = m_view->gridHeader()->stripRect(column);
    const QPoint below = m_view->gridHeader()->mapToGlobal(strip.bottomLeft());
    popup.setGeometry(below.x() + 6, below.y() - 3, strip.width() + 20, 200);
    connect(list, &QListWidget::itemActivated, &popup, [&popup] { popup.done(1); });

    ModalRequest request;
    request.kind = ModalRequest::Kind::PickList;
    request.title = c.caption;
    request.text = items.join(u'\n');
    request.dialog = &popup;
    request.defaultResult = 2;
    const int result = modalService().run(request, [&popup] { return popup.exec(); });
    if (result == 1 && list->currentItem())
        Q_EMIT filterChosen(column, c.name, list->currentItem()->text());
}

QString TDsBrowse::copyText(const QString &kind, int *count) const
{
    GridSource *src = m_model->source();
    const int column = std::max(0, m_view->currentIndex().column());
    QList<Value> names;
    for (const QString &n : colNames)
        names.append(n);
    const auto rowValues = [&](int r) {
        QList<Value> values;
        for (const GridColumn &c : m_model->columns())
            values.append(c.field > 0 ? src->valueAt(r, c.field) : Value());
        return values;
    };
    const GridColumn &current = m_model->columns().value(column);
    // The current row through the data set's Get, which gives each type's empty value when
    // there are no rows.
    const auto get = [&](const QString &name) {
        return zpv::callMethod(src->object(), u"Get", std::vector<Value>{Value(name)});
    };
    QString text;
    *count = 0;
    if (kind == u"ROW") {
        QList<Value> values;
        for (const QString &n : colNames)
            values.append(get(n));
        text = clipLine(names) + clipLine(values);
        *count = 1;
    } else if (kind == u"ALL") {
        text = clipLine(names);
        for (int r = 0; r < src->rowCount(); ++r, ++*count)
            text += clipLine(rowValues(r));
    } else if (kind == u"COL") {
        text = clipLine({Value(current.name)});
        for (int r = 0; r < src->rowCount(); ++r, ++*count)
            text += clipLine({src->valueAt(r, current.field)});
    } else if (kind == u"FLD") {
        text = clipLine({Value(current.name)}) + clipLine({get(current.name)});
        *count = 1;
    }
    return text;
}

int TDsBrowse::copy(const QString &kind)
{
    if (!m_model)
        return 0;
    const QString k = kind.toUpper();
    if (k != u"ALL" && k != u"ROW" && k != u"COL" && k != u"FLD")
        return 0;
    int count = 0;
    const QString text = copyText(k, &count);
    zpv::clipboardPut(text);
    gui::inform(QStringLiteral("Kopirano ") + QString::number(count) + QStringLiteral(" stavki."),
                QStringLiteral("Obavestenje"), this);
    return count;
}

void TDsBrowse::minMax()
{
    QWidget *parent = parentWidget();
    if (!parent || !m_model)
        return;
    const auto siblings = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (m_filling) {
        hide();
        setGeometry(m_savedGeometry);
        for (QWidget *w : siblings) {
            if (w != m_focusFrame && !w->isWindow())
                w->show();
        }
        m_items[7]->setEnabled(true);
        m_items[8]->setEnabled(false);
        m_filling = false;
    } else {
        m_savedGeometry = geometry();
        for (QWidget *w : siblings) {
            if (!w->isWindow())
                w->hide();
        }
        setGeometry(parent->rect());
        show();
        m_items[7]->setEnabled(false);
        m_items[8]->setEnabled(true);
        m_filling = true;
    }
}

void TDsBrowse::refreshAll()
{
    if (m_model)
        m_model->reload();
}

void TDsBrowse::refreshCurrent()
{
    if (m_model)
        m_model->applyChange(6);
}

void TDsBrowse::handleEvent(int event, const Value &mp1, const Value &)
{
    if (event == gui::event::Keyboard) {
        // A key handed over by the form goes through the grid as if typed.
        if (isVisible() && mp1.isNumber()) {
            if (const auto key = keyEventFor(mp1.toInt()))
                QApplication::sendEvent(m_view, key.get());
        }
        return;
    }
    if (event != DataSetChangeEvent || !m_model)
        return;
    const int code = mp1.toInt();
    // The model follows every change so that it never disagrees with its rows; what the
    // grid does on screen (moving to the last row) waits until it is shown.
    m_model->applyChange(code);
    if (!isVisible())
        return;
    if (code == 3 && recNo() == m_model->rowCount())
        goLast();
    else if (code == 2 || code == 6)
        syncCurrentFromDataSet();
}

void TDsBrowse::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_focusFrame && m_focusFrame->isVisible())
        static_cast<FocusFrame *>(m_focusFrame)->around(geometry());
}

namespace {

Value self(TDsBrowse &b)
{
    return objectValue(&b);
}

Value schemeValue(const gui::ColorScheme &scheme)
{
    Value out = Value::array();
    for (const QColor &c : scheme.colors)
        out.arrayPtr()->push_back(Value::list(c.red(), c.green(), c.blue()));
    return out;
}

// A column heading as scripts name it: its number (from 1) or its caption.
int columnOf(const TDsBrowse &b, const Value &heading)
{
    if (heading.isNumber())
        return heading.toInt() - 1;
    if (heading.isArray()) // a filter strip's Cargo {column number, caption}
        return heading.at(0).toInt() - 1;
    const QString caption = heading.text().trimmed();
    for (int i = 0; i < b.colNames.size(); ++i) {
        if (sameName(b.colNames.at(i), caption))
            return i;
    }
    return -1;
}

const DynTable<TDsBrowse> &bindings()
{
    static const DynTable<TDsBrowse> table(
        &controlTable(),
        {
            {"DataSet", [](const TDsBrowse &b) { return b.dataSet; }, [](TDsBrowse &b, const Value &v) { b.dataSet = v; }},
            {"FntSize", [](const TDsBrowse &b) { return Value(b.fntSize); },
             [](TDsBrowse &b, const Value &v) { b.fntSize = v.toInt(); }},
            {"ColorSchema", [](const TDsBrowse &b) { return Value(b.colorSchema); },
             [](TDsBrowse &b, const Value &v) { b.colorSchema = v.text(); }},
            {"aColorSchema", [](const TDsBrowse &b) { return schemeValue(b.scheme()); }, nullptr},
            {"ColNames", [](const TDsBrowse &b) {
                 ValueList v;
                 for (const QString &n : b.colNames)
                     v.emplace_back(n);
                 return Value::array(std::move(v));
             },
             [](TDsBrowse &b, const Value &v) {
                 b.colNames.clear();
                 for (int i = 0; i < v.size(); ++i)
                     b.colNames.append(v.at(i).text());
             }},
            {"ColPictures", [](const TDsBrowse &b) { return b.colPictures; },
             [](TDsBrowse &b, const Value &v) { b.colPictures = v.isArray() ? v : Value::array(); }},
            {"ColAttrib", [](const TDsBrowse &b) { return b.colAttrib; },
             [](TDsBrowse &b, const Value &v) { b.colAttrib = v.isArray() ? v : Value::array(); }},
            {"ColToolTip", [](const TDsBrowse &b) { return b.colToolTip; },
             [](TDsBrowse &b, const Value &v) { b.colToolTip = v.isArray() ? v : Value::array(); }},
            {"Footter", [](const TDsBrowse &b) { return Value(b.footter); },
             [](TDsBrowse &b, const Value &v) { b.footter = v.logical(); }},
            {"SizeCols", [](const TDsBrowse &b) { return Value(b.sizeCols); },
             [](TDsBrowse &b, const Value &v) { b.sizeCols = v.logical(); }},
            {"KeyBoard", [](const TDsBrowse &b) { return b.keyBoard; }, [](TDsBrowse &b, const Value &v) { b.keyBoard = v; }},
            {"ItemMarked", [](const TDsBrowse &b) { return b.itemMarked; },
             [](TDsBrowse &b, const Value &v) { b.itemMarked = v; }},
            {"ItemSelected", [](const TDsBrowse &b) { return b.itemSelected; },
             [](TDsBrowse &b, const Value &v) { b.itemSelected = v; }},
            {"hScroll", [](const TDsBrowse &b) { return Value(b.view()->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff); },
             [](TDsBrowse &b, const Value &v) {
                 b.view()->setHorizontalScrollBarPolicy(v.logical() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
             }},
            {"vScroll", [](const TDsBrowse &b) { return Value(b.view()->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff); },
             [](TDsBrowse &b, const Value &v) {
                 b.view()->setVerticalScrollBarPolicy(v.logical() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
             }},
            {"lState", [](const TDsBrowse &b) { return Value(b.isMaximized()); }, nullptr},
            {"MnuAkc", [](const TDsBrowse &b) { return gui::partValue(b.actionsMenu(), "XbpMenu"); }, nullptr},
        },
        {
            {"New", [](TDsBrowse &b, std::span<const Value> a) {
                 // The platform's six arguments: parent, owner, position, size, presentation, visible.
                 if (auto *parent = objectOf<QWidget>(arg(a, 0))) {
                     b.setParent(parent);
                     if (arg(a, 2).size() == 2 && arg(a, 3).size() == 2)
                         gui::placeChild(&b, QPoint(arg(a, 2).at(0).toInt(), arg(a, 2).at(1).toInt()),
                                         QSize(arg(a, 3).at(0).toInt(), arg(a, 3).at(1).toInt()));
                 }
                 if (arg(a, 4).isArray())
                     gui::applyPresParams(&b, arg(a, 4));
                 if (arg(a, 5).isLogical())
                     b.setVisible(arg(a, 5).logical());
                 return self(b);
             }},
            {"Create", [](TDsBrowse &b, std::span<const Value> a) {
                 gui::applyWindowArgs(&b, a);
                 b.create();
                 return self(b);
             }},
            {"Destroy", [](TDsBrowse &b, std::span<const Value>) { b.destroyGrid(); b.hide(); return Value(); }},
            {"SetCaption", [](TDsBrowse &b, std::span<const Value> a) {
                 return Value(b.setCaption(arg(a, 0).text(), arg(a, 1).text(), arg(a, 2)));
             }},
            {"GetSort", [](TDsBrowse &b, std::span<const Value>) { return Value(b.getSort()); }},
            {"DoSort", [](TDsBrowse &b, std::span<const Value> a) {
                 if (const int c = columnOf(b, arg(a, 0)); c >= 0)
                     b.doSort(c, Qt::NoModifier);
                 return Value();
             }},
            {"DoFilter", [](TDsBrowse &b, std::span<const Value> a) {
                 if (const int c = columnOf(b, arg(a, 0)); c >= 0)
                     b.doFilter(c);
                 return Value();
             }},
            {"Copy", [](TDsBrowse &b, std::span<const Value> a) { b.copy(arg(a, 0).text()); return Value(); }},
            {"MinMax", [](TDsBrowse &b, std::span<const Value>) { b.minMax(); return Value(); }},
            {"Resize", [](TDsBrowse &b, std::span<const Value>) { b.refreshAll(); return self(b); }},
            {"RefreshAll", [](TDsBrowse &b, std::span<const Value>) { b.refreshAll(); return self(b); }},
            {"SetLeftFrozen", [](TDsBrowse &b, std::span<const Value> a) {
                 QList<int> columns;
                 for (int i = 0; i < arg(a, 0).size(); ++i)
                     columns.append(arg(a, 0).at(i).toInt());
                 b.setLeftFrozen(columns);
                 return Value();
             }},
            {"RefreshCurrent", [](TDsBrowse &b, std::span<const Value>) { b.refreshCurrent(); return self(b); }},
            {"HandleEvent", [](TDsBrowse &b, std::span<const Value> a) {
                 b.handleEvent(arg(a, 0).toInt(), arg(a, 1), arg(a, 2));
                 return Value();
             }},
            {"OnFocusIn", [](TDsBrowse &b, std::span<const Value>) { b.view()->setFocus(); return Value(); }},
            {"OnFocusOut", [](TDsBrowse &b, std::span<const Value>) { b.view()->clearFocus(); return Value(); }},
            {"SetFocus", [](TDsBrowse &b, std::span<const Value>) { b.view()->setFocus(); return Value(); }},
            {"Show", [](TDsBrowse &b, std::span<const Value>) { b.show(); return Value(); }},
        });
    return table;
}

} // namespace

bool TDsBrowse::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out);
}

bool TDsBrowse::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value);
}

bool TDsBrowse::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

} // namespace zpv
