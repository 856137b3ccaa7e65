#pragma once

#include "gui2/selectedit.h"

namespace zpv::modina2 {

// The edit dialog's number field: shown by its numeric picture while not focused, in its plain
// form while focused; digits, one leading minus and one point pass; the value is rounded to
// the picture's decimals, halves away from zero.
class MODINA2_EXPORT TNumSelect : public SelectEdit
{
    Q_OBJECT

public:
    explicit TNumSelect(QWidget *parent = nullptr);

    QString className() const override { return QStringLiteral("TNumSelect"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;

    void setPicture(const QString &picture) override;
    int decimals() const { return m_dec; }
    int dec() const { return m_dec; }
    int celi() const { return m_celi; }
    Value buffer() const { return m_buffer; }
    // Declared as on the text field; nothing here reads it.
    Value length;
    void setValue(const Value &value, const QString &picture = {});
    double value();

    Value getData() override { return value(); }
    void setData(std::span<const Value> args) override;

protected:
    QString editText() const override;
    QString displayText() const override;
    QChar filterChar(QChar typed) const override;
    int normalForeground() const override { return 9; }

private:
    double m_buffer = 0;
    int m_celi = 9;
    int m_dec = 2;
};

} // namespace zpv::modina2
