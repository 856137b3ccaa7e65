#include "gui/widgetpart.h"

#include "gui/dynprops.h"
#include "gui/elementdyn.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace zpv::gui {

namespace {

// Lives as a child of the window it stands for; windowplace's widgetOf answers that window.
class WidgetPart final : public QObject, public Dyn
{
public:
    WidgetPart(QWidget *part, const char *className) : QObject(part), m_className(QString::fromLatin1(className))
    {
        setObjectName(QStringLiteral("zpvWidgetPart"));
        setProperty("zpvWidgetPart", true);
    }

    QWidget *part() const { return static_cast<QWidget *>(parent()); }
    QString className() const override { return m_className; }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    Value cargo;

private:
    QString m_className;
};

QString caption(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    return w->windowTitle();
}

void setCaption(QWidget *w, const QString &text)
{
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(text);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
}

Value dataOf(const QWidget *w)
{
    if (auto *s = qobject_cast<const QSpinBox *>(w))
        return s->value();
    if (auto *b = qobject_cast<const QAbstractButton *>(w); b && b->isCheckable())
        return b->isChecked();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentIndex() + 1;
    return caption(w);
}

void setDataOf(QWidget *w, const Value &v)
{
    if (auto *s = qobject_cast<QSpinBox *>(w))
        s->setValue(v.toInt());
    else if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable())
        b->setChecked(v.logical());
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setCurrentIndex(v.toInt() - 1);
    else
        setCaption(w, v.text());
}

const DynTable<WidgetPart> &partTable()
{
    static const DynTable<WidgetPart> table(
        {
            {"Caption", [](const WidgetPart &p) { return Value(caption(p.part())); },
             [](WidgetPart &p, const Value &v) { setCaption(p.part(), v.text()); }},
            {"Cargo", [](const WidgetPart &p) { return p.cargo; }, [](WidgetPart &p, const Value &v) { p.cargo = v; }},
        },
        {
            {"SetCaption", [](WidgetPart &p, std::span<const Value> a) {
                 setCaption(p.part(), arg(a, 0).text());
                 return Value(true);
             }},
            {"SetData", [](WidgetPart &p, std::span<const Value> a) {
                 setDataOf(p.part(), arg(a, 0));
                 return Value(true);
             }},
            {"GetData", [](WidgetPart &p, std::span<const Value>) { return dataOf(p.part()); }},
            {"Init", [](WidgetPart &p, std::span<const Value>) { return objectValue(&p); }},
            {"ClassName", [](WidgetPart &p, std::span<const Value>) { return Value(p.className()); }},
            {"Create", [](WidgetPart &p, std::span<const Value> a) {
                 applyWindowArgs(p.part(), a);
                 return objectValue(&p);
             }},
        });
    return table;
}

bool WidgetPart::getMember(QStringView name, Value &out) const
{
    return partTable().get(*this, name, out) || controlTable().get(*part(), name, out);
}

bool WidgetPart::setMember(QStringView name, const Value &value)
{
    return partTable().set(*this, name, value) || controlTable().set(*part(), name, value);
}

bool WidgetPart::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return partTable().call(*this, name, args, result) || controlTable().call(*part(), name, args, result);
}

} // namespace

Value partValue(QWidget *part, const char *className)
{
    if (!part)
        return {};
    auto *dyn = dynamic_cast<WidgetPart *>(
        part->findChild<QObject *>(QStringLiteral("zpvWidgetPart"), Qt::FindDirectChildrenOnly));
    if (!dyn)
        dyn = new WidgetPart(part, className);
    return objectValue(dyn, dyn);
}

} // namespace zpv::gui
