#include "gui/threepartfield.h"

#include "gui/controlsupport.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/gui/posted.h"
#include "gui/dynprops.h"
#include "gui/widgetpart.h"
#include "gui/elementdyn.h"
#include "platform/codeblock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zpv::gui {

namespace {
constexpr int partY = 2;
constexpr int partHeight = 16;
constexpr int focusedColor = 7;
constexpr int unfocusedColor = 0;
} // namespace

PartSpin::PartSpin(ThreePartField *field, int index, int digits)
    : QSpinBox(field), m_field(field), m_index(index), m_digits(digits)
{
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
    setWrapping(false);
    lineEdit()->setMaxLength(digits);
    setAutoFillBackground(true);
}

int PartSpin::typed() const
{
    return lineEdit()->text().trimmed().toInt();
}

void PartSpin::setTyped(int value)
{
    setValue(value);
    // setValue leaves the text alone when the value did not change but the typed text did.
    lineEdit()->setText(textFromValue(this->value()));
}

QString PartSpin::textFromValue(int value) const
{
    return QStringLiteral("%1").arg(value, m_digits, 10, QLatin1Char('0'));
}

void PartSpin::keyPressEvent(QKeyEvent *event)
{
    if (!m_field) {
        QSpinBox::keyPressEvent(event);
        return;
    }
    if (m_field->partKey(m_index, platformKeyCode(event))) {
        event->accept();
        return;
    }
    m_field->partTyped();
    // A digit into a full part starts it again (after a click the cursor sits in the text and
    // nothing is marked); a part typed full hands on to the next, so "31052025" is a date.
    const QString text = event->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    if (digit && !lineEdit()->hasSelectedText() && lineEdit()->text().size() >= m_digits)
        lineEdit()->selectAll();
    QSpinBox::keyPressEvent(event);
    if (digit && lineEdit()->text().size() >= m_digits && lineEdit()->cursorPosition() >= m_digits)
        m_field->partFilled(m_index);
}

void PartSpin::focusInEvent(QFocusEvent *event)
{
    QSpinBox::focusInEvent(event);
    if (m_field)
        m_field->partFocused(m_index);
    setBackground(this, focusedColor);
    selectAll();
}

void PartSpin::focusOutEvent(QFocusEvent *event)
{
    QSpinBox::focusOutEvent(event);
    setBackground(this, unfocusedColor);
    const QWidget *next = QApplication::focusWidget();
    if (m_field && event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason
        && (!next || !m_field->isAncestorOf(next)))
        m_field->leftField();
}

ThreePartField::ThreePartField(QWidget *parent, QPoint lowerLeft, QSize size,
                               const std::array<PartSpec, 3> &parts, QChar separator, int leastWidth)
    : QFrame(parent), m_leastWidth(leastWidth)
{
    doValid = makeBlock([](std::span<const Value>) { return Value(true); });
    onFocusIn = makeBlock([](std::span<const Value>) { return Value(); });
    onFocusOut = onFocusIn;
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFont(platformFont(u"8.MS Sans Serif"));
    setBackground(this, 0);
    setForeground(this, 1);
    placeChild(this, lowerLeft, size);
    for (int i = 0; i < 3; ++i) {
        const PartSpec &s = parts[size_t(i)];
        auto *spin = new PartSpin(this, i, s.digits);
        spin->setRange(s.min, s.max);
        placeChild(spin, QPoint(s.x, partY), QSize(s.width, partHeight));
        setBackground(spin, unfocusedColor);
        m_parts[size_t(i)] = spin;
    }
    for (int i = 0; i < 2; ++i) {
        auto *sep = new QLabel(QString(separator), this);
        sep->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        const PartSpec &before = parts[size_t(i)];
        placeChild(sep, QPoint(before.x + before.width, partY), QSize(4, partHeight));
        m_seps[size_t(i)] = sep;
    }
    setTabOrder(m_parts[0], m_parts[1]);
    setTabOrder(m_parts[1], m_parts[2]);
    // A dialog that gives the field its focus gives it to the first part: the frame itself
    // takes no keys, so typed digits and arrows would otherwise go nowhere.
    setFocusProxy(m_parts[0]);
    // The master part's arrows step whichever part had the focus last; they never take it.
    const PartSpec &last = parts[2];
    const int arrowX = last.x + last.width - 12;
    for (int i = 0; i < 2; ++i) {
        auto *b = new QToolButton(this);
        b->setFocusPolicy(Qt::NoFocus);
        b->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRaise(true);
        b->setAutoRepeat(true);
        placeChild(b, QPoint(arrowX, partY + (i == 0 ? 8 : 0)), QSize(12, 8));
        connect(b, &QToolButton::clicked, this, [this, i] { lastFocusedPart()->stepBy(i == 0 ? 1 : -1); });
        (i == 0 ? m_up : m_down) = b;
    }
    m_parts[2]->resize(last.width - 12, partHeight);
}

ThreePartField::~ThreePartField()
{
    // The parts outlive this part of the field (Qt deletes them with the widget) and may still
    // lose the focus meanwhile.
    for (PartSpin *p : m_parts)
        p->detach();
}

bool ThreePartField::isValid()
{
    m_valid = evalValue(doValid, std::array{objectValue(this), parentValue()}).logical();
    return m_valid;
}

void ThreePartField::setInputFocus()
{
    if (m_focus) {
        m_parts[0]->setFocus(Qt::TabFocusReason);
        return;
    }
    m_focus = true;
    postKey(m_parts[0], key::ShiftTab);
}

void ThreePartField::onResize(int width)
{
    resize(qMax(width, m_leastWidth), 20);
}

void ThreePartField::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The frame keeps its least width and its height of 20 whatever size it is given.
    if (width() < m_leastWidth || height() != 20)
        onResize(width());
}

void ThreePartField::partKeyFromScript(int index, int platformKey)
{
    if (!partKey(index, platformKey)) {
        auto event = keyEventFor(platformKey);
        QCoreApplication::sendEvent(m_parts[size_t(index)], event.get());
    }
}

Value ThreePartField::parentValue() const
{
    return window() != this ? objectValue(window()) : Value();
}

bool ThreePartField::partKey(int index, int platformKey)
{
    if (platformKey == key::Enter) {
        m_handedOn = -1;
        enterPressed();
        return true;
    }
    if (isSeparatorKey(platformKey)) {
        // The separator a user types after a full part goes to the part already reached.
        const int next = m_handedOn == index || m_handedOn == index + 1 ? m_handedOn : (index + 1) % 3;
        m_handedOn = -1;
        m_parts[size_t(next)]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void ThreePartField::partFilled(int index)
{
    if (index >= 2)
        return;
    m_parts[size_t(index) + 1]->setFocus(Qt::OtherFocusReason);
    m_handedOn = index + 1;
}

void ThreePartField::accept(const Value &value)
{
    setData(value);
    evalValue(onFocusOut, std::array{objectValue(this), parentValue()});
    m_parts[2]->setFocus(Qt::OtherFocusReason);
    postKey(m_parts[2], key::Tab);
}

void ThreePartField::setParts(int a, int b, int c)
{
    m_parts[0]->setTyped(a);
    m_parts[1]->setTyped(b);
    m_parts[2]->setTyped(c);
}

namespace {

const DynProp<ThreePartField> fieldProps[] = {
    {"Buffer", [](const ThreePartField &f) { return f.buffer(); }, nullptr},
    {"Parent", [](const ThreePartField &f) { return f.parentValue(); }, nullptr},
    {"Focus", [](const ThreePartField &f) { return Value(f.focusFlag()); },
     [](ThreePartField &f, const Value &v) { f.setFocusFlag(v.logical()); }},
    {"Valid", [](const ThreePartField &f) { return Value(f.valid()); }, nullptr},
    {"DoValid", [](const ThreePartField &f) { return f.doValid; },
     [](ThreePartField &f, const Value &v) { f.doValid = v; }},
    {"OnFocusIn", [](const ThreePartField &f) { return f.onFocusIn; },
     [](ThreePartField &f, const Value &v) { f.onFocusIn = v; }},
    {"OnFocusOut", [](const ThreePartField &f) { return f.onFocusOut; },
     [](ThreePartField &f, const Value &v) { f.onFocusOut = v; }},
    {"Sep1", [](const ThreePartField &f) { return partValue(f.separator(0), "XbpStatic"); }, nullptr},
    {"Sep2", [](const ThreePartField &f) { return partValue(f.separator(1), "XbpStatic"); }, nullptr},
};

const DynMethod<ThreePartField> fieldMethods[] = {
    {"OnLoad", [](ThreePartField &f, std::span<const Value>) { f.onLoad(); return Value(); }},
    {"SetData", [](ThreePartField &f, std::span<const Value> a) { f.setData(arg(a, 0)); return Value(); }},
    {"GetData", [](ThreePartField &f, std::span<const Value>) { return f.getData(); }},
    {"IsValid", [](ThreePartField &f, std::span<const Value>) { return Value(f.isValid()); }},
    {"SetInputFocus", [](ThreePartField &f, std::span<const Value>) { f.setInputFocus(); return Value(); }},
    {"OnResize", [](ThreePartField &f, std::span<const Value> a) { f.onResize(arg(a, 0).toInt()); return Value(); }},
};

template<int I>
Value partMember(const ThreePartField &f)
{
    return partValue(f.part(I), "XbpSpinButton");
}

template<int I>
Value keyMethod(ThreePartField &f, std::span<const Value> a)
{
    f.partKeyFromScript(I, arg(a, 0).toInt());
    return Value();
}

const DynTable<ThreePartField> &bindings()
{
    static const DynTable<ThreePartField> table(&controlTable(), fieldProps, fieldMethods);
    return table;
}

// The parts by the names of each kind of field, over the members they share.
const DynTable<ThreePartField> &dateBindings()
{
    static const DynTable<ThreePartField> table(
        &bindings(),
        {{"Day", partMember<0>, nullptr}, {"Month", partMember<1>, nullptr}, {"Year", partMember<2>, nullptr}},
        {{"KeyDay", keyMethod<0>}, {"KeyMonth", keyMethod<1>}, {"KeyYear", keyMethod<2>}});
    return table;
}

const DynTable<ThreePartField> &timeBindings()
{
    static const DynTable<ThreePartField> table(
        &bindings(),
        {{"Sat", partMember<0>, nullptr}, {"Min", partMember<1>, nullptr}, {"Sek", partMember<2>, nullptr}},
        {{"KeySat", keyMethod<0>}, {"KeyMin", keyMethod<1>}, {"KeySek", keyMethod<2>}});
    return table;
}

} // namespace

bool ThreePartField::getMember(QStringView name, Value &out) const
{
    return (m_timeParts ? timeBindings() : dateBindings()).get(*this, name, out);
}

bool ThreePartField::setMember(QStringView name, const Value &value)
{
    return (m_timeParts ? timeBindings() : dateBindings()).set(*this, name, value);
}

bool ThreePartField::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return (m_timeParts ? timeBindings() : dateBindings()).call(*this, name, args, result);
}

} // namespace zpv::gui
