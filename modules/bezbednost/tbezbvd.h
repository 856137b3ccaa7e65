#pragma once

#include "modules/bezbednost/bezbednost_export.h"

#include "gui/tdialog.h"
#include "platform/value.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::gui {
class TIcon;
}

namespace zpv::bezbednost {

// The document-kind rights of a group: every kind (and "*" for all of them) beside the
// group's rows; the editor of one row opens from here.
class BEZBEDNOST_EXPORT TBezbVd final : public gui::TDialog
{
    Q_OBJECT

public:
    // Made by name: InpParam (the group record: Sifra, Naziv) is filled before create().
    explicit TBezbVd(QWidget *owner);
    TBezbVd(QWidget *owner, const Value &group);

    void create();
    void onFormLoad();
    // The tree of the document kinds.
    void load();
    void add();
    void upd();
    void del();

    QTreeWidget *tree() const { return m_tree; }
    const std::shared_ptr<TPgTable> &dataSet() const { return m_ds; }
    gui::TIcon *addIcon() const { return m_icoAdd; }
    gui::TIcon *delIcon() const { return m_icoDel; }
    gui::TIcon *updIcon() const { return m_icoUpd; }
    Value inpParam() const { return m_inpParam; }
    Value query() const { return m_qry; }
    TDsBrowse *browse() const { return m_brw; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_inpParam;
    QString m_grupa;
    QTreeWidget *m_tree;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw;
    gui::TIcon *m_icoAdd;
    gui::TIcon *m_icoDel;
    gui::TIcon *m_icoUpd;
};

// "Ispravka sigurnosti": the status and the three event strings of one document-kind right,
// written through the list's cursor.
class BEZBEDNOST_EXPORT TBezbVdEdit final : public gui::TDialog
{
    Q_OBJECT

public:
    // Made by name: InpParam:Ds (the list's cursor on the row to edit) is set before create().
    explicit TBezbVdEdit(QWidget *owner);
    TBezbVdEdit(QWidget *owner, std::shared_ptr<TPgTable> ds);

    void create();
    void onFormLoad();
    void primeni();

    QCheckBox *statusBox() const { return m_chkStatus; }
    // The event boxes: entering U, N, K; correcting UU, UN, NN, NK, KK; deleting U, N, K.
    const QList<QCheckBox *> &eventBoxes() const { return m_boxes; }
    QPushButton *applyButton() const { return m_btnPrimeni; }
    QLineEdit *kindField() const { return m_infVd; }
    Value inpParam() const { return m_inpParam; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_inpParam;
    std::shared_ptr<TPgTable> m_ds;
    QLineEdit *m_infVd;
    QLineEdit *m_infNaziv;
    QCheckBox *m_chkStatus;
    QList<QCheckBox *> m_boxes;
    QPushButton *m_btnPrimeni;
    QPushButton *m_btnKraj;
};

// An event string: the tokens of ticked boxes, in their fixed order, joined by ",".
QString eventString(const QList<QCheckBox *> &boxes, const QStringList &tokens);

} // namespace zpv::bezbednost
