#pragma once

#include "gui/teditfield.h"

namespace zpv::gui {

// The text entry field: its value is the text padded to Length; "@!", "@N" and "@A" filter keys.
class MODINA_EXPORT TEditString final : public TEditField
{
    Q_OBJECT
public:
    explicit TEditString(QWidget *parent, QPoint lowerLeft = {}, QSize size = QSize(100, 20));
    QString className() const override { return QStringLiteral("TEditString"); }

    int length() const { return m_length; }
    void setLength(int length);

    void setPicture(const QString &picture) override { m_picture = picture; }
    // Shows the text unchanged; a length that differs from Length becomes the new Length.
    void setData(const Value &value, const Value &length = {}) override;
    // The shown text trimmed and padded (or cut) to Length.
    Value getData() override;
    void create() override;

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;

protected:
    int filterKey(int platformKey) override;
    QString focusedText() const override;
    QString formattedText() const override;
    int markEnd() const override { return int(text().size()); }

private:
    int m_length = 30;
};

} // namespace zpv::gui
