#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QDateTimeEdit>

namespace zpv::gui {

// The date-time picker field: Type "date", "time" or "datetime" (exact lower case) chooses the
// display format at Create and the conversions of every SetData/GetData. Times travel as
// "HH:MM:SS" while a time is shown with ".".
class MODINA_EXPORT TDatePicker final : public QDateTimeEdit, public Dyn
{
    Q_OBJECT
public:
    explicit TDatePicker(QWidget *parent, QPoint lowerLeft = {}, QSize size = QSize(100, 20),
                         const QString &type = QStringLiteral("date"));
    QString className() const override { return QStringLiteral("TDatePicker"); }

    QString type;
    bool valid = false;
    Value doValid;
    Value onFocusIn;
    Value onFocusOut;

    void create();
    Value setData(const Value &value);
    Value getData() const;
    bool isValid();

    // The seventeen properties by name; a value of the wrong kind raises the parameter-type
    // error and is still applied when the handler goes on.
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    struct Property;

private:
    static const Property *findProperty(QStringView name, bool *isGetter, bool *isSetter);
    Value readProperty(const Property &p) const;
    bool writeProperty(const Property &p, const Value &value);
    void applyCalendarColors();
    void applyTrailingColor();
    bool m_trailingHooked = false;

    double m_format = 0;
    QString m_customFormat;
    bool m_checkBox = false;
    bool m_spin = false;
    int m_colors[5] = {0, 0, 0, 0, 0};
};

} // namespace zpv::gui
