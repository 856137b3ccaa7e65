#pragma once

#include "gui2/fieldcontrol.h"

#include <QComboBox>

namespace zpv::modina2 {

// What the edit dialog's drop-down fields share: rows {text, id, ...} in `Data`, the chosen
// row in `Item` (1-based, 0 for none), choosing by id (exactly: type, length and characters),
// the focus looks, Enter moving on like Tab, and the record GetData() returns read by member
// name.
class MODINA2_EXPORT ComboField : public QComboBox, public FieldControl
{
    Q_OBJECT

public:
    Value rows() const { return m_data; }
    int item() const { return m_item; }
    bool ended() const { return m_ended; }
    void setRowsValue(const Value &rows) { m_data = rows; }
    void setItemNumber(int item) { m_item = item; }
    // Refills the list (reload), then chooses the row whose id equals `id`; without an id the
    // first row.
    void select(const Value &id, bool hasId, bool reload = true);
    virtual int maxLength() const;

    void setData(std::span<const Value> args) override;
    // Valid only with a row chosen and the caller's DoValid agreeing.
    bool isValid() override;

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    // Destroy: the window ends and every member but Parent becomes nothing. The dialog keeps
    // its pointer to the control, so the object itself lives on until the dialog goes.
    virtual void endField();

protected:
    ComboField(QWidget *parent, bool editable);

    virtual void reload() = 0;
    // Enter is about to move on; the focus is about to leave (before the validity check).
    virtual void enterPressed() {}
    virtual void leaving() {}

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    Value m_data = Value::array();
    int m_item = 0;
    bool m_ended = false;
};

} // namespace zpv::modina2
