#pragma once

#include "gui/teditfield.h"

namespace zpv::gui {

// The number entry field: right-aligned, shown through a number picture when unfocused.
class MODINA_EXPORT TEditNumber final : public TEditField
{
    Q_OBJECT
public:
    explicit TEditNumber(QWidget *parent, QPoint lowerLeft = {}, QSize size = QSize(100, 20));
    QString className() const override { return QStringLiteral("TEditNumber"); }

    int celi() const { return m_celi; }
    int dec() const { return m_dec; }

    void setPicture(const QString &picture) override;
    // The value (NIL is 0; a text is read as a number) rounded to Dec; a non-empty picture first.
    void setData(const Value &value, const Value &picture = {}) override;
    // The shown text without blanks and "," read as a number; not rounded.
    Value getData() override;
    void create() override;

    bool getMember(QStringView name, Value &out) const override;

protected:
    int filterKey(int platformKey) override;
    QString focusedText() const override;
    QString formattedText() const override;
    int markEnd() const override { return maxLength(); }

private:
    int m_celi = 9;
    int m_dec = 2;
};

} // namespace zpv::gui
