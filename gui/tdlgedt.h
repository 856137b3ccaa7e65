#pragma once

#include "gui/modina_export.h"
#include "gui/tdialog.h"

class QLabel;
class QPushButton;

namespace zpv::gui {
class TBoxRecessed;
}

namespace zpv {

// The quick record editor: fields added one by one, each shown as a label and a control chosen
// by its initial value (text, number, date, logical) or its source (an array of
// {text, value} rows, or a TQuery), stacked in one column; "Ok" hands every field's value
// back in Result under the field's name.
class MODINA_EXPORT TDlgEdt : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TDlgEdt(QWidget *owner = nullptr, QPoint lowerLeft = QPoint(317, 116),
                     QSize outer = QSize(640, 480));

    // Adds a field; false (and no field) for a value of another type without a source, or a
    // source that is neither an array nor a TQuery.
    bool addCtrl(const QString &name, const Value &value, const Value &source = {},
                 const Value &caption = {}, const Value &toolTip = {},
                 const Value &picture = {}, const Value &when = {}, const Value &valid = {});
    // Lays the fields out, loads their values and sizes panel and dialog.
    void create();
    // Modal run with the focus first on field `focus` (1-based; out of range gives 1); true
    // when the user confirmed, and then Result holds every field's value.
    bool showModalRun(int focus = 1);
    // The control of field n (1-based), nullptr out of range.
    QWidget *item(int n) const;
    void onKey(int key);

    int count() const { return int(m_rows.size()); }
    QLabel *label(int n) const; // 1-based
    const Value &result() const { return m_result; }
    gui::TBoxRecessed *panel() const { return m_panel; }
    // The field rows as scripts read them: {label, control}, the label's Cargo {name, value}.
    Value items() const;
    QPushButton *btnOk() const { return m_ok; }
    QPushButton *btnOdustani() const { return m_cancel; }
    // The character width the layout used.
    int charWidth() const;

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Row
    {
        QString name;
        Value value;
        QLabel *label;
        QWidget *control;
    };
    std::vector<Row> m_rows;
    Value m_result;
    gui::TBoxRecessed *m_panel;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace zpv
