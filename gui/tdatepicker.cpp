#include "gui/tdatepicker.h"

#include "gui/controlsupport.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/gui/posted.h"
#include "gui/dynprops.h"
#include "gui/elementdyn.h"
#include "platform/codeblock.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextCharFormat>

namespace zpv::gui {

struct TDatePicker::Property
{
    enum Kind { Number, Text, Date, Logical };
    const char *member;
    const char *getter;
    const char *setter;
    Kind kind;
    int id;
};

namespace {
enum PropId { Format, CustomFormat, MinDate, MaxDate, Day, Month, Year, Hour, Minute, Second,
              ShowCheckBox, ShowSpin, ColorFirst };
}

static const TDatePicker::Property *propertyTable(size_t &count);

TDatePicker::TDatePicker(QWidget *parent, QPoint lowerLeft, QSize size, const QString &type_)
    : QDateTimeEdit(parent), type(type_)
{
    setFont(platformFont(u"8.MS Sans Serif"));
    placeChild(this, lowerLeft, size);
    lineEdit()->installEventFilter(this);
    create();
    // The control opens on today, not on the editor's own first date.
    const QDateTime now = controlNow();
    setDateTime(type == u"date" ? QDateTime(now.date(), QTime(0, 0)) : now);
}

void TDatePicker::create()
{
    const int defaults[5] = {2, 0, 7, 8, 15};
    for (int i = 0; i < 5; ++i)
        m_colors[i] = defaults[i];
    // A Type that names no mode leaves the control without a custom format.
    m_customFormat.clear();
    m_spin = false;
    if (type == u"date") {
        m_customFormat = QStringLiteral("dd.MM.yyyy");
        m_spin = false;
    } else if (type == u"time") {
        m_customFormat = QStringLiteral("HH.mm.ss");
        m_spin = true;
    } else if (type == u"datetime") {
        m_customFormat = QStringLiteral("dd.MM.yyyy HH.mm.ss");
        m_spin = false;
    }
    // Without a mode the control shows its own short date, never a format left from before.
    setDisplayFormat(m_customFormat.isEmpty() ? locale().dateFormat(QLocale::ShortFormat) : m_customFormat);
    setCalendarPopup(!m_spin && type != u"time");
    m_format = 3;
    setFocusPolicy(Qt::StrongFocus);
    applyCalendarColors();
    valid = false;
    doValid = makeBlock([](std::span<const Value>) { return Value(true); });
    onFocusIn = makeBlock([](std::span<const Value>) { return Value(); });
    onFocusOut = onFocusIn;
}

void TDatePicker::applyCalendarColors()
{
    QCalendarWidget *cal = calendarWidget();
    if (!cal)
        return;
    QTextCharFormat days;
    days.setForeground(platformColor(m_colors[0]));
    days.setBackground(platformColor(m_colors[1]));
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
        cal->setWeekdayTextFormat(Qt::DayOfWeek(d), days);
    QTextCharFormat header;
    header.setForeground(platformColor(m_colors[2]));
    header.setBackground(platformColor(m_colors[3]));
    cal->setHeaderTextFormat(header);
    applyTrailingColor();
}

void TDatePicker::applyTrailingColor()
{
    QCalendarWidget *cal = calendarWidget();
    if (!cal)
        return;
    if (!m_trailingHooked) {
        m_trailingHooked = true;
        connect(cal, &QCalendarWidget::currentPageChanged, this, [this] { applyTrailingColor(); });
    }
    // The days of the months before and after that the page shows: six weeks from the week of
    // the first.
    cal->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat trailing;
    trailing.setForeground(platformColor(m_colors[4]));
    const QDate first(cal->yearShown(), cal->monthShown(), 1);
    QDate d = first.addDays(-((first.dayOfWeek() - int(cal->firstDayOfWeek()) + 7) % 7));
    for (int i = 0; i < 42; ++i, d = d.addDays(1)) {
        if (d.month() != first.month())
            cal->setDateTextFormat(d, trailing);
    }
}

Value TDatePicker::setData(const Value &value)
{
    const QDateTime now = controlNow();
    if (type == u"date") {
        const QDate d = value.isNil() ? now.date() : value.date();
        // An empty date has no picture in the control: it keeps what it shows.
        if (d.isValid())
            setDateTime(QDateTime(d, QTime(0, 0)));
    } else if (type == u"time") {
        const QString t = value.isNil() ? now.time().toString(QStringLiteral("HH:mm:ss")) : value.text();
        setDateTime(QDateTime(now.date(), QTime(twoDigitsAt(t, 0) % 24, twoDigitsAt(t, 3) % 60, twoDigitsAt(t, 6) % 60)));
    } else if (type == u"datetime") {
        // "dd.mm.yyyy HH:MM:SS", the shape GetData gives in this mode.
        const QString t = value.isNil()
            ? now.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
            : value.text();
        const QDate d(twoDigitsAt(t, 6) * 100 + twoDigitsAt(t, 8), twoDigitsAt(t, 3), twoDigitsAt(t, 0));
        const QTime tm(twoDigitsAt(t, 11) % 24, twoDigitsAt(t, 14) % 60, twoDigitsAt(t, 17) % 60);
        if (d.isValid())
            setDateTime(QDateTime(d, tm));
    }
    return Value(date());
}

Value TDatePicker::getData() const
{
    const QDate d = date();
    const QTime t = time();
    if (type == u"date")
        return Value(QDate(d.year(), d.month(), d.day()));
    if (type == u"time")
        return QString(twoDigits(t.hour()) + u':' + twoDigits(t.minute()) + u':' + twoDigits(t.second()));
    if (type == u"datetime")
        return QString(twoDigits(d.day()) + u'.' + twoDigits(d.month()) + u'.'
            + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + u' ' + twoDigits(t.hour()) + u':'
            + twoDigits(t.minute()) + u':' + twoDigits(t.second()));
    return {};
}

bool TDatePicker::isValid()
{
    valid = evalValue(doValid, std::array{objectValue(this)}).logical();
    return valid;
}

void TDatePicker::keyPressEvent(QKeyEvent *event)
{
    QDateTimeEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Past the picker, not to its next section as the date edit's own override would.
        QWidget::focusNextPrevChild(true); // NOLINT(bugprone-parent-virtual-call)
        event->accept();
    }
}

void TDatePicker::focusInEvent(QFocusEvent *event)
{
    QDateTimeEdit::focusInEvent(event);
    evalValue(onFocusIn, std::array{objectValue(this)});
}

bool TDatePicker::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = QDateTimeEdit::eventFilter(watched, event);
    // A click leaves the caret inside a part ("30|"), where every digit typed makes it too long
    // and is refused: the part clicked is selected, so the digits typed replace it.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        setSelectedSection(currentSection());
    return handled;
}

void TDatePicker::focusOutEvent(QFocusEvent *event)
{
    QDateTimeEdit::focusOutEvent(event);
    evalValue(onFocusOut, std::array{objectValue(this)});
}

static const TDatePicker::Property *propertyTable(size_t &count)
{
    using P = TDatePicker::Property;
    static const P table[] = {
        {"Format", "GetFormat", "SetFormat", P::Number, Format},
        {"CustomFormat", "GetCustomFormat", "SetCustomFormat", P::Text, CustomFormat},
        {"MinDate", "GetMinDate", "SetMinDate", P::Date, MinDate},
        {"MaxDate", "GetMaxDate", "SetMaxDate", P::Date, MaxDate},
        {"Day", "GetDay", "SetDay", P::Number, Day},
        {"Month", "GetMonth", "SetMonth", P::Number, Month},
        {"Year", "GetYear", "SetYear", P::Number, Year},
        {"Hour", "GetHour", "SetHour", P::Number, Hour},
        {"Minute", "GetMinute", "SetMinute", P::Number, Minute},
        {"Second", "GetSecond", "SetSecond", P::Number, Second},
        {"ShowCheckBox", "GetShowCheckbox", "SetShowCheckbox", P::Logical, ShowCheckBox},
        {"ShowSpinButtons", "GetShowSpinButtons", "SetShowSpinButtons", P::Logical, ShowSpin},
        {"CalendarFGColor", "GetCalendarFGColor", "SetCalendarFGColor", P::Number, ColorFirst},
        {"CalendarBGColor", "GetCalendarBGColor", "SetCalendarBGColor", P::Number, ColorFirst + 1},
        {"CalendarTitleFGColor", "GetCalendarTitleFGColor", "SetCalendarTitleFGColor", P::Number, ColorFirst + 2},
        {"CalendarTitleBGColor", "GetCalendarTitleBGColor", "SetCalendarTitleBGColor", P::Number, ColorFirst + 3},
        {"CalendarTrailingFGColor", "GetCalendarTrailingFGColor", "SetCalendarTrailingFGColor", P::Number,
         ColorFirst + 4},
    };
    count = std::size(table);
    return table;
}

const TDatePicker::Property *TDatePicker::findProperty(QStringView name, bool *isGetter, bool *isSetter)
{
    // Every property answers by three names: its member, its reading and its writing method.
    static const auto index = [] {
        size_t n = 0;
        const Property *t = propertyTable(n);
        std::vector<const char *> names;
        for (size_t i = 0; i < n; ++i)
            names.insert(names.end(), {t[i].member, t[i].getter, t[i].setter});
        return NameIndex(names);
    }();
    const int i = index.find(name);
    if (i < 0)
        return nullptr;
    size_t n = 0;
    *isGetter = i % 3 == 1;
    *isSetter = i % 3 == 2;
    return &propertyTable(n)[i / 3];
}

Value TDatePicker::readProperty(const Property &p) const
{
    const QDate d = date();
    const QTime t = time();
    switch (p.id) {
    case Format: return m_format;
    case CustomFormat: return m_customFormat;
    case MinDate: return Value(minimumDate());
    case MaxDate: return Value(maximumDate());
    case Day: return d.day();
    case Month: return d.month();
    case Year: return d.year();
    case Hour: return t.hour();
    case Minute: return t.minute();
    case Second: return t.second();
    case ShowCheckBox: return m_checkBox;
    case ShowSpin: return m_spin;
    default: return m_colors[p.id - ColorFirst];
    }
}

bool TDatePicker::writeProperty(const Property &p, const Value &value)
{
    const bool kindOk = (p.kind == Property::Number && value.isNumber())
        || (p.kind == Property::Text && value.isCharacter())
        || (p.kind == Property::Date && value.isDate())
        || (p.kind == Property::Logical && value.isLogical());
    if (!kindOk && !raiseParameterType(value, QString::fromLatin1(p.setter)))
        return false;
    const QDate d = date();
    const QTime t = time();
    // Handed on after the error, a text is read as the number it holds, as the control would.
    const int n = value.isCharacter() ? value.text().trimmed().toInt() : value.toInt();
    switch (p.id) {
    case Format: m_format = value.number(); break;
    case CustomFormat:
        m_customFormat = value.text();
        setDisplayFormat(m_customFormat);
        break;
    case MinDate: setMinimumDate(value.date()); break;
    case MaxDate: setMaximumDate(value.date()); break;
    case Day: if (QDate(d.year(), d.month(), n).isValid()) setDate(QDate(d.year(), d.month(), n)); break;
    case Month: if (QDate(d.year(), n, d.day()).isValid()) setDate(QDate(d.year(), n, d.day())); break;
    case Year: if (QDate(n, d.month(), d.day()).isValid()) setDate(QDate(n, d.month(), d.day())); break;
    case Hour: if (QTime(n, t.minute(), t.second()).isValid()) setTime(QTime(n, t.minute(), t.second())); break;
    case Minute: if (QTime(t.hour(), n, t.second()).isValid()) setTime(QTime(t.hour(), n, t.second())); break;
    case Second: if (QTime(t.hour(), t.minute(), n).isValid()) setTime(QTime(t.hour(), t.minute(), n)); break;
    case ShowCheckBox: m_checkBox = value.logical(); break;
    case ShowSpin:
        m_spin = value.logical();
        setCalendarPopup(!m_spin);
        break;
    default:
        m_colors[p.id - ColorFirst] = n;
        applyCalendarColors();
        break;
    }
    return true;
}

namespace {

Value self(TDatePicker &p)
{
    return objectValue(&p);
}

const DynTable<TDatePicker> &bindings()
{
    static const DynTable<TDatePicker> table(
        &controlTable(),
        {
            {"Type", [](const TDatePicker &p) { return Value(p.type); },
             [](TDatePicker &p, const Value &v) { p.type = v.text(); }},
            {"Valid", [](const TDatePicker &p) { return Value(p.valid); },
             [](TDatePicker &p, const Value &v) { p.valid = v.logical(); }},
            {"DoValid", [](const TDatePicker &p) { return p.doValid; },
             [](TDatePicker &p, const Value &v) { p.doValid = v; }},
            {"OnFocusIn", [](const TDatePicker &p) { return p.onFocusIn; },
             [](TDatePicker &p, const Value &v) { p.onFocusIn = v; }},
            {"OnFocusOut", [](const TDatePicker &p) { return p.onFocusOut; },
             [](TDatePicker &p, const Value &v) { p.onFocusOut = v; }},
            {"TabStop", [](const TDatePicker &p) { return Value(p.focusPolicy() != Qt::NoFocus); },
             [](TDatePicker &p, const Value &v) { p.setFocusPolicy(v.logical() ? Qt::StrongFocus : Qt::ClickFocus); }},
        },
        {
            {"Create", [](TDatePicker &p, std::span<const Value> a) {
                 applyWindowArgs(&p, a);
                 p.create();
                 return self(p);
             }},
            {"SetData", [](TDatePicker &p, std::span<const Value> a) { return p.setData(arg(a, 0)); }},
            {"GetData", [](TDatePicker &p, std::span<const Value>) { return p.getData(); }},
            {"Keyboard", [](TDatePicker &p, std::span<const Value> a) {
                 auto event = keyEventFor(arg(a, 0).toInt());
                 QCoreApplication::sendEvent(&p, event.get());
                 return Value();
             }},
            {"IsValid", [](TDatePicker &p, std::span<const Value>) { return Value(p.isValid()); }},
            {"SetInputFocus", [](TDatePicker &p, std::span<const Value>) {
                 evalValue(p.onFocusIn, std::array{self(p)});
                 return self(p);
             }},
            {"KillInputFocus", [](TDatePicker &p, std::span<const Value>) {
                 evalValue(p.onFocusOut, std::array{self(p)});
                 return self(p);
             }},
        });
    return table;
}

} // namespace

// The control's properties first (members and their Get/Set methods), then the table.
bool TDatePicker::getMember(QStringView name, Value &out) const
{
    bool g = false, s = false;
    if (const Property *p = findProperty(name, &g, &s); p && !g && !s) {
        out = readProperty(*p);
        return true;
    }
    return bindings().get(*this, name, out);
}

bool TDatePicker::setMember(QStringView name, const Value &value)
{
    bool g = false, s = false;
    if (const Property *p = findProperty(name, &g, &s); p && !g && !s) {
        writeProperty(*p, value);
        return true;
    }
    return bindings().set(*this, name, value);
}

bool TDatePicker::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    bool g = false, s = false;
    if (const Property *p = findProperty(name, &g, &s); p && (g || s)) {
        result = g ? readProperty(*p) : Value(writeProperty(*p, arg(args, 0)));
        return true;
    }
    return bindings().call(*this, name, args, result);
}

} // namespace zpv::gui
