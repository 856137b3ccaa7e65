#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QLineEdit>

namespace zpv::gui {

// What TEditString and TEditNumber share: the When/Valid/OnFocusIn/OnFocusOut/KeyBoard blocks,
// the two background colours, focus handling (plain form while focused, picture form after),
// the key filter and Enter moving on as Tab does.
class MODINA_EXPORT TEditField : public QLineEdit, public Dyn
{
    Q_OBJECT
public:
    Value onFocusIn;
    Value onFocusOut;
    Value when;
    Value valid;
    Value keyBoard; // the caller's hook; the method of the same name is handleKey()
    int clrSelected = 7;
    int clrUnSelected = -47;

    QString picture() const { return m_picture; }
    Value buffer() const { return m_buffer; }

    virtual void setPicture(const QString &picture) = 0;
    virtual void setData(const Value &value, const Value &second) = 0;
    virtual Value getData() = 0;
    virtual void create() = 0;
    // The key handling of the control for one platform key code.
    void handleKey(int platformKey);
    void focusIn();
    void focusOut();

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    TEditField(QWidget *parent, QPoint lowerLeft, QSize size);

    // -1 refuses the key; otherwise the (possibly changed) code to hand on.
    virtual int filterKey(int platformKey) = 0;
    virtual QString focusedText() const = 0;
    virtual QString formattedText() const = 0;
    virtual int markEnd() const = 0;

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    QString m_picture;
    Value m_buffer;

private:
    void passKey(QKeyEvent *event, int code);
};

} // namespace zpv::gui
