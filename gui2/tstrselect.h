#pragma once

#include "gui2/selectedit.h"

namespace zpv::modina2 {

// The edit dialog's text field: a fixed-length text shown by its picture while not focused,
// keys filtered by "@N", "@A" and "@!", read back trimmed and padded to `Length`.
class MODINA2_EXPORT TStrSelect : public SelectEdit
{
    Q_OBJECT

public:
    explicit TStrSelect(QWidget *parent = nullptr);

    QString className() const override { return QStringLiteral("TStrSelect"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;

    int length() const { return m_length; }
    Value buffer() const { return m_buffer; }
    void setLength(int length);
    // The value unchanged (not trimmed, padded or cut); a length that differs resets Length.
    void setValue(const QString &value, int length = -1);
    QString value();

    Value getData() override { return value(); }
    void setData(std::span<const Value> args) override;

protected:
    QString editText() const override;
    QString displayText() const override;
    QChar filterChar(QChar typed) const override;
    int normalForeground() const override { return 12; }

private:
    QString m_buffer;
    int m_length = 30;
};

} // namespace zpv::modina2
