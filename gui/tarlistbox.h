#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QComboBox>

namespace zpv::gui {

// A drop-down list over an array of {text, value} entries: the form sets and reads the value,
// never the position. Item is 1-based, 0 when nothing is chosen. The platform's window-element
// members and calls (TabStop, ToolTipText, Show, Disable, ...) reach the control itself.
class MODINA_EXPORT TArListBox : public QComboBox, public Dyn
{
    Q_OBJECT

public:
    explicit TArListBox(QWidget *parent = nullptr);

    // The caller's array, shared (not copied).
    void setDataArray(const Value &data) { m_data = data; }
    const Value &dataArray() const { return m_data; }
    int item() const { return m_item; }
    void setItem(int item) { m_item = item; }
    bool isDestroyed() const { return m_destroyed; }
    const Value &itemSelected() const { return m_itemSelected; }
    void setItemSelected(const Value &block) { m_itemSelected = block; }
    // Destroy: the window goes, Data and Item read NIL from then on.
    void destroy();

    // Refills the list from Data (refill true) and chooses the first entry whose value equals
    // `value` exactly; no value chooses the first entry. The selection action does not run.
    void setData(const Value &value, bool refill = true);
    Value getData() const;
    int getMaxLength() const;

    QString className() const override { return QStringLiteral("TArListBox"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_data = Value::array();
    int m_item = 0;
    bool m_destroyed = false; // Data and Item read NIL from then on
    Value m_itemSelected;
};

// Over arrays of {text, value, ...} entries, as the drop-down lists hold them:
// the 1-based position of the first entry whose value equals `value` exactly (same kind, texts
// in full), 0 when none does;
MODINA_EXPORT int exactEntry(const Value &entries, const Value &value);
// the list's texts replaced by the entry texts;
MODINA_EXPORT void fillEntryTexts(QComboBox *box, const Value &entries);
// the length of the longest entry text.
MODINA_EXPORT int longestEntryText(const Value &entries);

} // namespace zpv::gui
