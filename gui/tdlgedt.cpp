#include "gui/tdlgedt.h"

#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/tarlistbox.h"
#include "gui/tdatepicker.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zpv {

using namespace gui;

namespace {

constexpr int kRowHeight = 24;

QFont fieldFont()
{
    return platformFont(u"8.Courier New CE");
}

Value dataOf(QWidget *control)
{
    if (auto *box = qobject_cast<QCheckBox *>(control))
        return box->isChecked();
    return callMethod(objectValue(control), u"GetData");
}

} // namespace

TDlgEdt::TDlgEdt(QWidget *owner, QPoint lowerLeft, QSize outer)
    : TDialog(owner, lowerLeft, outer), m_result(TType::newObject()),
      m_panel(new TBoxRecessed(this, QPoint(8, 32), QSize(336, 4))),
      m_ok(new QPushButton(QStringLiteral("Ok"), this)),
      m_cancel(new QPushButton(QStringLiteral("Odustani"), this))
{
    setClassName(QStringLiteral("TDlgEdt"));
    setTitle(QString());
    setFont(platformFont(u"8.Arial"));
    m_ok->setFont(platformFont(u"8.MS Sans Serif Bold"));
    m_cancel->setFont(platformFont(u"8.MS Sans Serif"));
    placeChild(m_ok, QPoint(120, 4), QSize(92, 24));
    placeChild(m_cancel, QPoint(252, 4), QSize(92, 24));
    connect(m_ok, &QPushButton::clicked, this, [this] { setModalResult(1); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { setModalResult(2); });
}

bool TDlgEdt::addCtrl(const QString &name, const Value &value, const Value &source,
                      const Value &caption, const Value &toolTip, const Value &picture,
                      const Value &when, const Value &valid)
{
    const QString shown = caption.isNil() ? name : caption.text();
    const QString tip = toolTip.isNil() ? shown : toolTip.text();
    QWidget *control = nullptr;
    TEditField *edit = nullptr;
    if (source.isNil()) {
        switch (value.kind()) {
        case Value::Kind::Text: {
            auto *s = new TEditString(m_panel, {}, QSize(100, 20));
            s->setLength(int(value.text().size()));
            control = edit = s;
            break;
        }
        case Value::Kind::Number:
            control = edit = new TEditNumber(m_panel, {}, QSize(100, 20));
            break;
        case Value::Kind::Date:
            control = new TDatePicker(m_panel, {}, QSize(80, 20));
            break;
        case Value::Kind::Logical:
            control = new QCheckBox(m_panel);
            control->resize(20, 20);
            break;
        default:
            break;
        }
    } else if (source.isArray()) {
        auto *list = new TArListBox(m_panel);
        list->setDataArray(source);
        control = list;
    } else if (source.isObject() && source.object()->className().toUpper() == u"TQUERY") {
        auto *list = new TDsListBox(m_panel);
        zpv::setMember(list->qry(), u"Query", member(source, u"Query"));
        zpv::callMethod(list->qry(), u"SetData",
                   std::vector<Value>{zpv::callMethod(source, u"GetData")});
        control = list;
    }
    if (!control)
        return false; // a kind the dialog has no control for
    if (edit) {
        if (!picture.isEmpty())
            edit->setPicture(picture.text());
        if (!when.isEmpty())
            edit->when = when;
        if (!valid.isEmpty())
            edit->valid = valid;
    }
    control->setFont(fieldFont());
    control->setToolTip(tip);
    control->setFocusPolicy(Qt::StrongFocus);
    control->hide();

    auto *label = new QLabel(valid.isEmpty() ? shown : shown + QStringLiteral(" *"), m_panel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(platformFont(u"8.MS Sans Serif Bold"));
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, platformColor(clr::DarkRed));
    pal.setColor(QPalette::Window, platformColor(clr::PaleGray));
    label->setPalette(pal);
    label->resize(100, 20);
    label->hide();
    m_rows.push_back({name, value, label, control});
    return true;
}

int TDlgEdt::charWidth() const
{
    return QFontMetrics(fieldFont()).averageCharWidth();
}

void TDlgEdt::create()
{
    const int n = count();
    const int w = charWidth();
    int widest = 0;
    for (int i = 0; i < n; ++i) {
        const Row &row = m_rows[size_t(i)];
        const int y = (n - 1 - i) * kRowHeight + 4;
        placeChild(row.label, QPoint(4, y), QSize(100, 20));
        int chars = 0;
        int extra = 8;
        if (qobject_cast<QCheckBox *>(row.control)) {
            chars = 1;
            placeChild(row.control, QPoint(112, y), QSize(20, 20));
        } else {
            if (auto *s = qobject_cast<TEditString *>(row.control)) {
                s->create();
                chars = s->length();
            } else if (auto *num = qobject_cast<TEditNumber *>(row.control)) {
                num->create();
                chars = int(num->picture().size());
            } else if (auto *d = qobject_cast<TDatePicker *>(row.control)) {
                d->create();
                chars = 10;
                extra = 24;
            } else if (auto *q = qobject_cast<TDsListBox *>(row.control)) {
                q->setData(Value()); // runs the query and fills the list
                chars = q->getMaxLength();
                extra = 24;
            } else if (auto *a = qobject_cast<TArListBox *>(row.control)) {
                chars = a->getMaxLength();
                extra = 24;
            }
            // Drop-downs: the platform's {c * w + 24, 200} at y - 180 leaves the entry part
            // on the row, where the Qt combo box sits.
            placeChild(row.control, QPoint(112, y), QSize(chars * w + extra, 20));
        }
        if (auto *q = qobject_cast<TDsListBox *>(row.control))
            q->setData(row.value, false);
        else if (auto *box = qobject_cast<QCheckBox *>(row.control))
            box->setChecked(row.value.logical());
        else
            zpv::callMethod(objectValue(row.control), u"SetData", std::vector<Value>{row.value});
        row.label->show();
        row.control->show();
        widest = std::max(widest, chars);
    }
    widest = std::max(widest, 30);
    const int panelWidth = 120 + widest * w + 4;
    placeChild(m_panel, QPoint(8, 32), QSize(panelWidth, n * kRowHeight + 4));
    setOuterSize(QSize(panelWidth + 20, n * kRowHeight + 76));
    // Tab order follows the rows.
    QWidget *previous = nullptr;
    for (const Row &row : m_rows) {
        if (previous)
            setTabOrder(previous, row.control);
        previous = row.control;
    }
    if (previous) {
        setTabOrder(previous, m_ok);
        setTabOrder(m_ok, m_cancel);
    }
}

bool TDlgEdt::showModalRun(int focus)
{
    if (focus < 1 || focus > count())
        focus = 1;
    const int answer = showModal(item(focus));
    if (answer != 1)
        return false;
    TType *record = TType::from(m_result);
    for (const Row &row : m_rows)
        record->set(row.name, dataOf(row.control));
    return true;
}

QWidget *TDlgEdt::item(int n) const
{
    return n >= 1 && n <= count() ? m_rows[size_t(n - 1)].control : nullptr;
}

QLabel *TDlgEdt::label(int n) const
{
    return n >= 1 && n <= count() ? m_rows[size_t(n - 1)].label : nullptr;
}

void TDlgEdt::onKey(int key)
{
    if (key == 27)
        setModalResult(2);
}

void TDlgEdt::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        onKey(27);
        return;
    }
    TDialog::keyPressEvent(event);
}

bool TDlgEdt::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Result")) {
        out = m_result;
        return true;
    }
    if (sameName(name, u"Items")) {
        ValueList rows;
        for (const Row &row : m_rows)
            rows.push_back(Value::list(Value::list(row.name, row.value), objectValue(row.control)));
        out = Value::array(std::move(rows));
        return true;
    }
    return TDialog::getMember(name, out);
}

bool TDlgEdt::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    const auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    if (sameName(name, u"AddCtrl")) {
        addCtrl(arg(0).text(), arg(1), arg(2), arg(3), arg(4), arg(5), arg(6), arg(7));
        result = Value();
    } else if (sameName(name, u"Create")) {
        create();
        result = objectValue(this);
    } else if (sameName(name, u"ShowModal")) {
        result = showModalRun(arg(0).toInt());
    } else if (sameName(name, u"Item")) {
        QWidget *w = item(arg(0).toInt());
        result = w ? objectValue(w) : Value();
    } else if (sameName(name, u"OnKey")) {
        onKey(arg(0).toInt());
        result = Value();
    } else {
        return TDialog::callMethod(name, args, result);
    }
    return true;
}

} // namespace zpv
