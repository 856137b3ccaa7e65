#include "gui2/tdialogedit.h"

#include "gui/message.h"
#include "gui2/editlayout.h"
#include "gui2/fieldcontrol.h"
#include "gui2/tarrselect.h"
#include "gui2/tentselect.h"
#include "gui2/tnumselect.h"
#include "gui2/tqryselect.h"
#include "gui2/tselselect.h"
#include "gui2/tstrselect.h"

#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/browserservices.h"
#include "gui/controlsupport.h"
#include "gui/dynprops.h"
#include "gui/elementdyn.h"
#include "gui/widgetpart.h"
#include "platform/gui/keys.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/tdate.h"
#include "gui/ttime.h"
#include "platform/errorhandler.h"
#include "platform/geometry.h"
#include "platform/script/script.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zpv::modina2 {

namespace {

const QString kFieldFont = QStringLiteral("8.Courier New CE");

// The check box of "log" fields: Enter moves on like Tab.
class CheckField final : public QCheckBox, public FieldControl
{
public:
    explicit CheckField(QWidget *parent) : QCheckBox(parent), FieldControl(this)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    QString className() const override { return QStringLiteral("XbpCheckBox"); }
    Value getData() override { return isChecked(); }
    void setData(std::span<const Value> args) override
    {
        setChecked(!args.empty() && args[0].logical());
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            focusNextChild();
            return;
        }
        QCheckBox::keyPressEvent(event);
    }
};

// A field's label, the platform's static text. Its Cargo {field name, value} is where the
// dialog keeps the value a run starts with; openers reach it through Items.
class FieldLabel final : public QLabel, public Dyn
{
public:
    FieldLabel(const QString &caption, const QString &name, const Value &value, QWidget *parent)
        : QLabel(caption, parent)
        , cargo(Value::list(name, value))
    {}
    QString className() const override { return QStringLiteral("XbpStatic"); }
    bool getMember(QStringView name, Value &out) const override { return table().get(*this, name, out); }
    bool setMember(QStringView name, const Value &value) override { return table().set(*this, name, value); }
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override
    {
        return table().call(*this, name, args, result);
    }

    static const DynTable<FieldLabel> &table()
    {
        static const DynTable<FieldLabel> names(
            &gui::controlTable(),
            {
                {"Caption", [](const FieldLabel &l) { return Value(l.text()); },
                 [](FieldLabel &l, const Value &v) { l.setText(v.text()); }},
                {"Cargo", [](const FieldLabel &l) { return l.cargo; }, [](FieldLabel &l, const Value &v) { l.cargo = v; }},
            },
            // The dialog keeps its rows until it goes.
            {{"Destroy", [](FieldLabel &l, std::span<const Value>) { l.hide(); return Value(); }}});
        return names;
    }

    Value cargo;
};

bool given(const Value &v)
{
    return !v.isNil() && !(v.isCharacter() && v.text().isEmpty());
}


} // namespace

struct TDialogEdit::Field
{
    QString name;
    QString caption;
    FieldKind kind = FieldKind::Text;
    FieldLabel *label = nullptr;
    QWidget *widget = nullptr;
    Dyn *dyn = nullptr;

    // The second element of the label's Cargo.
    Value value() const { return label->cargo.at(1); }
    void setValue(const Value &v)
    {
        if (label->cargo.size() >= 2)
            (*label->cargo.arrayPtr())[1] = v;
        else
            label->cargo = Value::list(name, v);
    }
};

TDialogEdit::TDialogEdit(QWidget *parent)
    : gui::TDialog(parent, QPoint(317, 116), QSize(640, 480))
    , external(TType::newObject())
    , m_data(TType::newObject())
    , m_panel(new QFrame(this))
    , m_ok(new QPushButton(QStringLiteral("Ok"), this))
    , m_cancel(new QPushButton(QStringLiteral("Odustani"), this))
{
    setFont(gui::platformFont(QStringLiteral("8.MS Sans Serif")));
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panel->hide();
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
        b->hide();
    }
    m_ok->setFont(gui::platformFont(QStringLiteral("8.MS Sans Serif Bold")));
    m_ok->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, [this] { setModalResult(1); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { setModalResult(2); });
    // Hidden while active and shown again, a window keeps the platform's focus on some
    // platforms without becoming the active window again, and no field would get the focus.
    connect(this, &TDialog::modalRunStarted, this, [this] {
        if (QApplication::activeWindow() != this
            && QGuiApplication::focusWindow() == windowHandle())
            QApplication::setActiveWindow(this);
    });
}

TDialogEdit::~TDialogEdit() = default;

void TDialogEdit::addCtrl(std::span<const Value> args)
{
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    const QString name = arg(0).text();
    const Value value = arg(1);
    const Value source = arg(2);
    const QString caption = arg(3).isNil() ? name.mid(3) : arg(3).text();
    const QString toolTip = arg(4).isNil() ? caption : arg(4).text();
    const Value picture = arg(6);
    const Value valid = arg(7);
    const Value focusIn = arg(8);
    const Value focusOut = arg(9);

    const FieldKind kind = fieldKindForName(name);
    if (kind == FieldKind::Count) {
        gui::warning(QStringLiteral("Nevalidna deklaracija edit objekta '") + name +
                         QStringLiteral("' !"),
                     QStringLiteral("Paznja"), this);
        return;
    }
    auto field = std::make_unique<Field>();
    field->name = name;
    field->caption = caption;
    field->kind = kind;
    field->label = new FieldLabel(caption, name, value, m_panel);
    field->label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->label->setFont(gui::platformFont(QStringLiteral("8.MS Sans Serif Bold")));
    field->label->setAutoFillBackground(true);
    setFieldLook(field->label, 9, -53);

    auto blocks = [&](Dyn *d, bool withValid) {
        if (withValid && given(valid))
            d->setMember(u"DoValid", valid);
        if (given(focusIn))
            d->setMember(u"OnFocusIn", focusIn);
        if (given(focusOut))
            d->setMember(u"OnFocusOut", focusOut);
    };
    switch (kind) {
    case FieldKind::Text: {
        auto *c = new TStrSelect(m_panel);
        if (given(picture))
            c->setPicture(picture.text());
        blocks(c, true);
        c->setLength(value.isCharacter() ? int(value.text().size()) : 0);
        field->widget = c;
        field->dyn = c;
        break;
    }
    case FieldKind::Number: {
        auto *c = new TNumSelect(m_panel);
        if (given(picture))
            c->setPicture(picture.text());
        blocks(c, true);
        field->widget = c;
        field->dyn = c;
        break;
    }
    case FieldKind::Logical: {
        auto *c = new CheckField(m_panel);
        field->widget = c;
        field->dyn = c;
        break;
    }
    case FieldKind::Date:
    case FieldKind::ServiceLength: {
        gui::ThreePartField *c = kind == FieldKind::Date
                                     ? static_cast<gui::ThreePartField *>(new gui::TDate(m_panel))
                                     : new gui::TDateMinuli(m_panel);
        blocks(c, false);
        field->widget = c;
        field->dyn = c;
        break;
    }
    case FieldKind::Time: {
        auto *c = new gui::TTime(m_panel);
        field->widget = c;
        field->dyn = c;
        break;
    }
    case FieldKind::Array: {
        auto *c = new TArrSelect(m_panel);
        blocks(c, false);
        c->setRows(source);
        field->widget = c;
        field->dyn = c;
        break;
    }
    case FieldKind::Query: {
        auto *c = new TQrySelect(m_panel);
        blocks(c, true);
        if (TQuery *src = TQuery::from(source)) {
            c->query().setQuery(src->query());
            c->query().params().setData(src->params().getData());
        }
        field->widget = c;
        field->dyn = c;
        break;
    }
    case FieldKind::Select:
    case FieldKind::Entity: {
        TSelSelect *c = kind == FieldKind::Select ? new TSelSelect(m_panel) : new TEntSelect(m_panel);
        if (kind == FieldKind::Select && given(picture)) {
            // A text that does not compile or fails keeps the default.
            if (const Result<Value> v = script::evaluate(picture.text()); v.ok())
                c->picture = *v;
        }
        blocks(c, true);
        c->cargo = name;
        if (kind == FieldKind::Select) {
            if (TType *src = TType::from(source))
                c->structure().setData(src->getData());
        }
        c->resize(300, 20);
        field->widget = c;
        field->dyn = c;
        break;
    }
    case FieldKind::Count:
        break;
    }
    field->widget->setToolTip(toolTip);
    field->widget->setFont(gui::platformFont(kFieldFont));
    if (kind != FieldKind::Select && kind != FieldKind::Entity)
        field->widget->setFocusPolicy(Qt::StrongFocus);
    m_fields.push_back(std::move(field));
}

void TDialogEdit::create()
{
    const int w = QFontMetrics(gui::platformFont(kFieldFont)).averageCharWidth();
    std::vector<LayoutInput> rows;
    for (const auto &f : m_fields) {
        LayoutInput in;
        in.kind = f->kind;
        in.width = f->widget->width();
        switch (f->kind) {
        case FieldKind::Text:
            in.measure = static_cast<TStrSelect *>(f->widget)->length();
            break;
        case FieldKind::Number:
            in.measure = int(static_cast<TNumSelect *>(f->widget)->picture().size());
            break;
        case FieldKind::Array:
        case FieldKind::Query: {
            auto *c = static_cast<ComboField *>(f->widget);
            c->select(Value(), false);
            in.measure = c->maxLength();
            break;
        }
        default:
            break;
        }
        rows.push_back(in);
    }
    const DialogGeometry g = layoutEditDialog(rows, w, aligned);
    setOuterSize(g.dialogSize);
    gui::placeChild(m_panel, g.panelPos, g.panelSize);
    m_panel->show();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        Field &f = *m_fields[i];
        gui::placeChild(f.label, g.rows[i].labelPos, g.rows[i].labelSize);
        QPoint pos = g.rows[i].controlPos;
        QSize size = g.rows[i].controlSize;
        if (f.kind == FieldKind::Array || f.kind == FieldKind::Query) {
            // The platform's 200-pixel box holds the opened list; a Qt combo box opens its
            // own popup, so only the edit part on the row is placed.
            pos.ry() += size.height() - 20;
            size.setHeight(20);
        }
        gui::placeChild(f.widget, pos, size);
        f.label->show();
        f.widget->show();
    }
    gui::placeChild(m_ok, {120, 4}, {92, 24});
    gui::placeChild(m_cancel, {252, 4}, {92, 24});
    m_ok->show();
    m_cancel->show();
    // Tab order: the fields in AddCtrl order, then the two buttons.
    QWidget *previous = nullptr;
    for (const auto &f : m_fields) {
        QWidget *first = f->widget;
        if (auto *sel = dynamic_cast<TSelSelect *>(f->widget))
            first = sel->codeEdit();
        if (previous)
            setTabOrder(previous, first);
        previous = first;
    }
    if (previous)
        setTabOrder(previous, m_ok);
    setTabOrder(m_ok, m_cancel);
}

bool TDialogEdit::showModal(const Value &focusField)
{
    bool confirmed = false;
    m_error.clear();
    m_focus = nullptr;
    ScopedErrorHandler handler([this](const ErrorInfo &e) {
        failRun(e.description, e.operation);
        return ErrorAction::Break;
    });
    m_running = true;
    try {
        const int n = fieldCount();
        int focus = focusField.isNumber() ? focusField.toInt() : 1;
        if (focus < 1 || focus > n)
            focus = 1;
        if (n > 0 && !control(focus)->isEnabled()) {
            for (int i = 1; i <= n; ++i) {
                if (control(i)->isEnabled()) {
                    focus = i;
                    break;
                }
            }
        }
        for (const auto &f : m_fields) {
            const bool list = f->kind == FieldKind::Array || f->kind == FieldKind::Query;
            Value args[] = {f->value(), Value(false)};
            Value ignored;
            f->dyn->callMethod(u"SetData", std::span<const Value>(args, list ? 2 : 1), ignored);
        }
        TType::from(m_data)->clear();
        QWidget *first = n > 0 ? control(focus) : m_ok;
        if (auto *sel = dynamic_cast<TSelSelect *>(first))
            first = sel->codeEdit();
        const int result = m_error.isEmpty() ? TDialog::showModal(first) : 2;
        if (result == 1 && m_error.isEmpty()) {
            // Collected apart first: a failure while collecting leaves the record as it was.
            std::vector<Value> values;
            for (const auto &f : m_fields) {
                Value v;
                f->dyn->callMethod(u"GetData", {}, v);
                values.push_back(v);
            }
            if (m_error.isEmpty()) {
                for (size_t i = 0; i < m_fields.size(); ++i) {
                    m_fields[i]->setValue(values[i]);
                    TType::from(m_data)->set(m_fields[i]->name, values[i]);
                }
                confirmed = true;
            }
        }
    } catch (const ScriptError &e) {
        failRun(e.info().description, e.info().operation);
    }
    m_running = false;
    if (!m_error.isEmpty()) {
        TType::from(m_data)->clear();
        gui::warning(m_error, QStringLiteral("Pažnja"), this);
        confirmed = false;
    }
    return confirmed;
}

void TDialogEdit::failRun(const QString &description, const QString &operation)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("Opis:") + description + QStringLiteral("\r\nOperacija:") + operation;
    if (isModal())
        setModalResult(2);
}

int TDialogEdit::idByItem(const Value &item) const
{
    int id = 0;
    if (item.isNumber()) {
        id = item.toInt();
    } else if (item.isCharacter()) {
        const QString name = item.text().toLower();
        for (size_t i = 0; i < m_fields.size() && id == 0; ++i) {
            if (m_fields[i]->name.toLower() == name)
                id = int(i) + 1;
        }
    }
    return id >= 1 && id <= fieldCount() ? id : 0;
}

QWidget *TDialogEdit::control(int id) const
{
    return id >= 1 && id <= fieldCount() ? m_fields[size_t(id - 1)]->widget : nullptr;
}

Dyn *TDialogEdit::controlDyn(int id) const
{
    return id >= 1 && id <= fieldCount() ? m_fields[size_t(id - 1)]->dyn : nullptr;
}

QLabel *TDialogEdit::label(int id) const
{
    return id >= 1 && id <= fieldCount() ? m_fields[size_t(id - 1)]->label : nullptr;
}

QString TDialogEdit::fieldName(int id) const
{
    return id >= 1 && id <= fieldCount() ? m_fields[size_t(id - 1)]->name : QString();
}

QString TDialogEdit::fieldCaption(int id) const
{
    return id >= 1 && id <= fieldCount() ? m_fields[size_t(id - 1)]->caption : QString();
}

Value TDialogEdit::item(const Value &which) const
{
    Dyn *d = controlDyn(idByItem(which));
    return d ? objectValue(d) : Value();
}

Value TDialogEdit::valueOf(int id) const
{
    Dyn *d = controlDyn(id);
    Value v;
    if (d)
        d->callMethod(u"GetData", {}, v);
    return v;
}

Value TDialogEdit::cargoValue(int id) const
{
    return id >= 1 && id <= fieldCount() ? m_fields[size_t(id - 1)]->value() : Value();
}

Value TDialogEdit::getData() const
{
    Value copy = TType::newObject();
    TType::from(copy)->setData(TType::from(m_data)->getData());
    return copy;
}

void TDialogEdit::setData(const Value &which, const Value &value)
{
    const int id = idByItem(which);
    if (id == 0)
        return;
    m_fields[size_t(id - 1)]->setValue(value);
    // The control exists from AddCtrl on, so it takes the value before Create too.
    Value ignored;
    const Value args[] = {value};
    controlDyn(id)->callMethod(u"SetData", args, ignored);
}

void TDialogEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        setModalResult(2);
        return;
    }
    TDialog::keyPressEvent(event);
}

bool TDialogEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ok && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            setModalResult(1);
            return true;
        }
        setModalResult(0); // any other key takes back a result not yet acted on
    }
    return TDialog::eventFilter(watched, event);
}

void TDialogEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            if (m_focus)
                m_focus->setFocus(Qt::ActiveWindowFocusReason);
        } else {
            rememberFocus();
        }
    }
    TDialog::changeEvent(event);
}

void TDialogEdit::rememberFocus()
{
    QWidget *now = focusWidget();
    if (!now)
        return;
    bool found = now == m_ok || now == m_cancel;
    for (const auto &f : m_fields) {
        // The focus of a field made of parts (a date) stands on one of its parts.
        if (f->widget == now || f->widget->isAncestorOf(now))
            found = true;
    }
    if (found)
        m_focus = now;
}

namespace {

Value fieldOrNil(const TDialogEdit &, int id)
{
    return id ? Value(id) : Value();
}

const DynTable<TDialogEdit> &bindings()
{
    static const DynTable<TDialogEdit> table(
        {
            {"Mode", [](const TDialogEdit &d) { return Value(d.mode); }, [](TDialogEdit &d, const Value &v) { d.mode = v.text(); }},
            {"External", [](const TDialogEdit &d) { return d.external; },
             [](TDialogEdit &d, const Value &v) { d.external = v; }},
            {"Aligned", [](const TDialogEdit &d) { return Value(d.aligned); },
             [](TDialogEdit &d, const Value &v) { d.aligned = v.logical(); }},
            {"Data", [](const TDialogEdit &d) { return d.dataRecord(); }, nullptr},
            {"Focus", [](const TDialogEdit &d) { return d.focusValue(); }, nullptr},
            {"Items", [](const TDialogEdit &d) { return d.items(); }, nullptr},
            {"Panel", [](const TDialogEdit &d) { return gui::partValue(d.panel(), "TBoxRecessed"); }, nullptr},
            {"BtnOk", [](const TDialogEdit &d) { return gui::partValue(d.okButton(), "XbpPushButton"); }, nullptr},
            {"BtnOdustani", [](const TDialogEdit &d) { return gui::partValue(d.cancelButton(), "XbpPushButton"); }, nullptr},
        },
        {
            {"AddCtrl", [](TDialogEdit &d, std::span<const Value> a) { d.addCtrl(a); return Value(); }},
            {"Create", [](TDialogEdit &d, std::span<const Value> a) {
                 // Hidden until the modal run shows it, whatever the visibility given.
                 gui::applyWindowArgs(&d, a.subspan(0, std::min<size_t>(a.size(), 5)));
                 d.create();
                 return objectValue(&d);
             }},
            {"ShowModal", [](TDialogEdit &d, std::span<const Value> a) { return Value(d.showModal(arg(a, 0))); }},
            {"GetData", [](TDialogEdit &d, std::span<const Value>) { return d.getData(); }},
            {"SetData", [](TDialogEdit &d, std::span<const Value> a) { d.setData(arg(a, 0), arg(a, 1)); return Value(); }},
            {"IdByItem", [](TDialogEdit &d, std::span<const Value> a) { return fieldOrNil(d, d.idByItem(arg(a, 0))); }},
            {"Item", [](TDialogEdit &d, std::span<const Value> a) { return d.item(arg(a, 0)); }},
            {"ItemById", [](TDialogEdit &d, std::span<const Value> a) {
                 return arg(a, 0).isNumber() ? d.item(arg(a, 0)) : Value();
             }},
            {"ItemByName", [](TDialogEdit &d, std::span<const Value> a) {
                 return arg(a, 0).isCharacter() ? d.item(arg(a, 0)) : Value();
             }},
            {"ValById", [](TDialogEdit &d, std::span<const Value> a) {
                 return arg(a, 0).isNumber() ? d.valueOf(d.idByItem(arg(a, 0))) : Value();
             }},
            {"ValByName", [](TDialogEdit &d, std::span<const Value> a) {
                 return arg(a, 0).isCharacter() ? d.valueOf(d.idByItem(arg(a, 0))) : Value();
             }},
            {"GetNoIVar", [](TDialogEdit &d, std::span<const Value> a) { return TType::from(d.dataRecord())->get(arg(a, 0).text()); }},
            {"SetNoIVar", [](TDialogEdit &d, std::span<const Value> a) { d.setData(arg(a, 0), arg(a, 1)); return Value(); }},
            {"SetDisplayFocus", [](TDialogEdit &d, std::span<const Value>) { d.restoreFocus(); return objectValue(&d); }},
            {"KillDisplayFocus", [](TDialogEdit &d, std::span<const Value>) { d.rememberFocus(); return objectValue(&d); }},
            {"KeyBoard", [](TDialogEdit &d, std::span<const Value> a) {
                 // Esc ends the run with 2; every key then goes to the window's own handling.
                 const int key = arg(a, 0).toInt();
                 if (key == gui::key::Esc)
                     d.setModalResult(2);
                 else if (auto event = gui::keyEventFor(key); QWidget *target = d.focusWidget())
                     QCoreApplication::sendEvent(target, event.get());
                 return Value();
             }},
        });
    return table;
}

} // namespace

Value TDialogEdit::items() const
{
    ValueList rows;
    for (const auto &f : m_fields)
        rows.push_back(Value::list(objectValue(f->label), objectValue(f->dyn)));
    return Value::array(std::move(rows));
}

Value TDialogEdit::focusValue() const
{
    return m_focus ? objectValue(m_focus.data()) : Value();
}

void TDialogEdit::restoreFocus()
{
    if (m_focus)
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
}

// A name the dialog does not know is a field: reading it gives its confirmed value.
bool TDialogEdit::getMember(QStringView name, Value &out) const
{
    if (!bindings().get(*this, name, out) && !TDialog::getMember(name, out))
        out = TType::from(m_data)->get(name);
    return true;
}

// Assigning a field name sets the value a run starts with.
bool TDialogEdit::setMember(QStringView name, const Value &value)
{
    if (!bindings().set(*this, name, value) && !setWindowMember(name, value))
        setData(Value(name.toString()), value);
    return true;
}

bool TDialogEdit::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || TDialog::callMethod(name, args, result);
}

} // namespace zpv::modina2
