#pragma once

#include "gui2/modina2_export.h"

#include "gui/tdialog.h"

#include <QPointer>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zpv::modina2 {

// The record-edit dialog built from a field list: AddCtrl per field (the name's first three
// letters choose the control), Create lays the rows out in a recessed panel, ShowModal loads the
// values, runs modally and on "Ok" collects one member per field name into the record GetData
// returns. Field names read and assign like members of the dialog.
class MODINA2_EXPORT TDialogEdit : public gui::TDialog
{
    Q_OBJECT

public:
    // Made at the platform's {317, 116}, 640 x 480 until create() sizes it to its fields.
    explicit TDialogEdit(QWidget *parent = nullptr);
    ~TDialogEdit() override;

    QString className() const override { return QStringLiteral("TDialogEdit"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    // The ten arguments of AddCtrl; NIL leaves a default.
    void addCtrl(std::span<const Value> args);
    void create();
    bool showModal(const Value &focusField = Value());

    int fieldCount() const { return int(m_fields.size()); }
    // 1-based field number of a number or a name (first equal name, case-insensitive); 0 none.
    int idByItem(const Value &item) const;
    Value item(const Value &item) const;
    // The name ("datDatum") and caption of a field; empty for a number that is none.
    QString fieldName(int id) const;
    QString fieldCaption(int id) const;
    QWidget *control(int id) const;
    Dyn *controlDyn(int id) const;
    QLabel *label(int id) const;
    Value getData() const;
    void setData(const Value &item, const Value &value);
    Value valueOf(int id) const;
    // The value a field opens with (its script's or the last setData), before the control shows it.
    Value openingValue(int id) const { return cargoValue(id); }

    QString mode;
    Value external;
    bool aligned = false;
    QFrame *panel() const { return m_panel; }
    const Value &dataRecord() const { return m_data; }
    // {label, control} per field.
    Value items() const;
    // The control that had the focus when the dialog last stopped being active.
    Value focusValue() const;
    void restoreFocus();
    void rememberFocus();
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field;
    Value cargoValue(int id) const;
    void failRun(const QString &description, const QString &operation);

    std::vector<std::unique_ptr<Field>> m_fields;
    Value m_data;
    QFrame *m_panel;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPointer<QWidget> m_focus;
    bool m_running = false;
    QString m_error;
};

} // namespace zpv::modina2
