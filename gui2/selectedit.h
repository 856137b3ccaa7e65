#pragma once

#include "gui2/fieldcontrol.h"

#include <QLineEdit>

namespace zpv::modina2 {

// The single-line entry that the text and number fields share: the focus cycle (focused look,
// plain text marked; on leaving: read back, validate, normal or invalid look, formatted text),
// the key filter and Enter moving on like Tab. An invalid value never keeps the focus.
class MODINA2_EXPORT SelectEdit : public QLineEdit, public FieldControl
{
    Q_OBJECT

public:
    explicit SelectEdit(QWidget *parent = nullptr);

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    // SetPicture(cPicture) beside the control's common methods.
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    QString picture() const { return m_picture; }
    virtual void setPicture(const QString &picture) { m_picture = picture; }

protected:
    // The text shown while focused / after leaving.
    virtual QString editText() const = 0;
    virtual QString displayText() const = 0;
    // The character entered for a typed one; null to drop it.
    virtual QChar filterChar(QChar typed) const = 0;
    virtual int normalForeground() const = 0;

    void showValue();
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

    QString m_picture;

    // Derived constructors call it once their look is known.
    void applyLook();

private:
    enum class Look { Normal, Focused, Invalid } m_look = Look::Normal;
};

} // namespace zpv::modina2
