#pragma once

#include "gui2/tselselect.h"

namespace zpv::modina2 {

// The entity selector: a TSelSelect whose two queries come from its kind letter `Tip`
// ("N" none, "B" bank, "P" partner, ...). A value may carry the kind: "P:ID:042", "P:042".
class MODINA2_EXPORT TEntSelect : public TSelSelect
{
    Q_OBJECT

public:
    explicit TEntSelect(QWidget *parent = nullptr);

    QString className() const override { return QStringLiteral("TEntSelect"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    QString tip() const { return m_tip; }
    void setTip(const Value &letter);

protected:
    QString takeKind(const QString &value) override;
    bool lookUpBlank() const override { return true; }
    Value pickPicture() const override { return Value(); }

private:
    QString m_tip;
};

} // namespace zpv::modina2
