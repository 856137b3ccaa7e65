#include "gui/tbrwselect.h"

#include "gui/dynprops.h"
#include "gui/elementdyn.h"
#include "gui/message.h"
#include "gui/widgetpart.h"

#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/browserservices.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "platform/dyn.h"
#include "platform/functionregistry.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/modalservice.h"
#include "platform/settingsstore.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QSizeGrip>
#include <QVBoxLayout>

namespace zpv {

using namespace gui;

namespace {

constexpr int kPickHeight = 208;
constexpr int kMaxPickWidth = 640;

} // namespace

TBrwSelect::TBrwSelect(const Value &result, const Value &pictures, int fontSize, QWidget *owner)
    : TBrwSelect(owner, fontSize)
{
    ds = result;
    picture = pictures;
    create();
}

TBrwSelect::TBrwSelect(QWidget *owner, int fontSize)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_view(new GridView(this)), m_fontSize(fontSize)
{
    m_view->setFont(platformFont(QString(QString::number(fontSize) + QLatin1String(".Courier New CE"))));
    m_view->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_view->font()).height() + 4);
    m_view->gridHeader()->setStripsVisible(false);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QPalette pal = m_view->palette();
    pal.setColor(QPalette::Highlight, platformColor(clr::Pink));
    pal.setColor(QPalette::HighlightedText, platformColor(clr::Background));
    m_view->setPalette(pal);
    QPalette head = m_view->horizontalHeader()->palette();
    head.setColor(QPalette::Button, platformColor(clr::Background));
    head.setColor(QPalette::ButtonText, platformColor(clr::DarkBlue));
    m_view->horizontalHeader()->setPalette(head);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5); // the grid is the popup's size minus 10
    layout->setSpacing(0);
    layout->addWidget(m_view);
    // The sizing border's corner lies over the margin, so the grid keeps the size minus 10.
    m_grip = new QSizeGrip(this);
    m_grip->setFixedSize(8, 8);

    connect(m_view, &GridView::activatedRow, this, [this](int) { done(1); });
    setFocusProxy(m_view);
}


void TBrwSelect::create()
{
    if (ds.isNil())
        return;
    auto source = makeResultSource(ds);
    QList<GridColumn> columns;
    const QList<FieldInfo> fields = source->fields();
    const int current = std::max(0, source->currentRow());
    for (int i = 0; i < fields.size(); ++i) {
        GridColumn c;
        c.field = i + 1;
        c.name = fields[i].name;
        c.caption = fields[i].name; // lower case, as the result names it
        // Alignment by the value in the row current at creation.
        c.type = source->rowCount() > 0 && source->valueAt(current, i + 1).isNumber() ? 'N' : 'C';
        const Value p = picture.at(i);
        if (p.isNumber() && p.toInt() > 0)
            c.width = p.toInt();
        else if (p.isText() && !p.text().isEmpty()) {
            c.width = int(p.text().size());
            c.picture = p;
        }
        columns.append(c);
    }
    m_view->setModel(nullptr);
    delete m_model;
    m_model = new GridModel(std::move(source), this);
    m_model->setColumns(columns);
    m_model->setColours(platformColor(clr::Background), platformColor(clr::Background),
                        platformColor(clr::Red));
    m_view->setModel(m_model);
    const int charWidth = QFontMetrics(m_view->font()).averageCharWidth();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].width)
            m_view->setColumnWidth(i, *columns[i].width * charWidth + 8);
        else
            m_view->resizeColumnToContents(i);
    }
    if (m_model->rowCount() > 0)
        m_view->setCurrentIndex(m_model->index(current, 0));
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) {
                if (i.isValid())
                    m_model->source()->goTo(i.row());
            });
}

namespace {

const DynTable<TBrwSelect> &bindings()
{
    static const DynTable<TBrwSelect> table(
        &gui::controlTable(),
        {
            {"Ds", [](const TBrwSelect &b) { return b.ds; }, [](TBrwSelect &b, const Value &v) { b.ds = v; }},
            {"Picture", [](const TBrwSelect &b) { return b.picture; }, [](TBrwSelect &b, const Value &v) { b.picture = v; }},
            {"Brw", [](const TBrwSelect &b) { return gui::partValue(b.view(), "XbpBrowse"); }, nullptr},
            {"ModalResult", [](const TBrwSelect &b) { return Value(b.modalResult); },
             [](TBrwSelect &b, const Value &v) { b.modalResult = v.toInt(); }},
        },
        {
            {"Create", [](TBrwSelect &b, std::span<const Value> a) {
                 gui::applyWindowArgs(&b, a);
                 b.create();
                 return objectValue(&b);
             }},
            {"ShowModal", [](TBrwSelect &b, std::span<const Value>) {
                 ModalRequest request;
                 request.kind = ModalRequest::Kind::PickList;
                 request.dialog = &b;
                 request.defaultResult = 2;
                 b.modalResult = modalService().run(request, [&b] { return b.exec(); });
                 return Value(b.modalResult);
             }},
        });
    return table;
}

} // namespace

bool TBrwSelect::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out);
}

bool TBrwSelect::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value);
}

bool TBrwSelect::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

void TBrwSelect::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_grip->move(width() - m_grip->width(), height() - m_grip->height());
    m_grip->raise();
}

void TBrwSelect::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<QSize> parseStoredSize(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*\\{\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\}\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
}

QString storedSizeText(QSize size)
{
    return QStringLiteral("{%1, %2}").arg(size.width()).arg(size.height());
}

int estimatedPickWidth(const Value &result, int fontSize)
{
    const int cols = member(result, u"Cols").toInt();
    int width = 0;
    for (int i = 1; i <= cols; ++i) {
        const Value v = callMethod(result, u"Get", std::vector<Value>{i});
        if (v.isText())
            width += int(v.text().size()) * fontSize;
    }
    return width;
}

Value PSELECT(const Value &owner, const Value &anchor, const Value &result, int fontSize,
              int width, const Value &pictures)
{
    const Value cargo = member(anchor, u"Cargo");
    const QString valueName = cargo.isText() ? cargo.text() : QString();
    Value record = TType::newObject();
    TType *rec = TType::from(record);
    QWidget *ownerWidget = widgetOf(owner);
    if (!callMethod(result, u"Exist").logical()) {
        gui::inform(QStringLiteral("Nema rezultata pretrage !"), QString(), ownerWidget);
        rec->set(u"Ok", false);
        return record;
    }
    const QString key = applicationKey(QStringLiteral("Forms\\pSelect"));
    const std::optional<QSize> stored = parseStoredSize(settingsStore().read(key, valueName));
    QSize estimate(width != 0 ? width : estimatedPickWidth(result, fontSize), kPickHeight);

    TBrwSelect popup(result, pictures, fontSize, ownerWidget);
    popup.setMinimumSize(std::min(estimate.width(), kMaxPickWidth), estimate.height());
    popup.setMaximumSize(kMaxPickWidth, estimate.height());
    popup.resize(stored.value_or(estimate));
    if (QWidget *a = widgetOf(anchor))
        popup.move(a->mapToGlobal(QPoint(4, a->height())));

    ModalRequest request;
    request.kind = ModalRequest::Kind::PickList;
    request.dialog = &popup;
    request.defaultResult = 2;
    const int answer = modalService().run(request, [&popup] { return popup.exec(); });
    if (answer == 1) {
        rec->setData(callMethod(result, u"GetData"));
        rec->set(u"Ok", true);
    } else {
        rec->set(u"Ok", false);
    }
    settingsStore().write(key, valueName, storedSizeText(popup.size()));
    return record;
}

} // namespace zpv
