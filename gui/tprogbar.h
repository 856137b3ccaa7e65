#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QProgressBar>

namespace zpv::gui {

// A progress bar driven as a data control: Min, Max, then SetData with each step.
class MODINA_EXPORT TProgBar : public QProgressBar, public Dyn
{
    Q_OBJECT

public:
    explicit TProgBar(QWidget *parent = nullptr);

    // Moves the bar; returns the value given (not the bar's).
    Value setData(const Value &value);
    // The bar's own position, which may differ from the last value given.
    Value editBuffer() const { return value(); }
    int barColor() const { return m_barColor; }
    void setBarColor(int color);

    QString className() const override { return QStringLiteral("TProgBar"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    // The six properties by member name, Get... or Set... name; false for any other name.
    bool readProperty(QStringView name, Value &out) const;
    bool writeProperty(QStringView name, const Value &value);

    int m_barColor = 0;
    int m_appearance = 1;
    int m_scrolling = 0;
};

} // namespace zpv::gui
