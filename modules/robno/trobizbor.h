#pragma once

#include "modules/robno/robno_export.h"

#include "gui/tdialog.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zpv::robno {

// The goods module's entry: with a firm chosen, the object list asks for one of the firm's
// objects and the choice letter ("R" when none is given) names the window it opens for it.
ROBNO_EXPORT void robnoEntry(const Value &letter);

// "Lista objekata": the firm's objects of the seven goods kinds in a tree by kind; choosing one
// opens the stock list ("R"), the requisition ("T"), the supplier price lists ("C") or the
// shelf labels ("A") for it and ends the list.
class ROBNO_EXPORT TRobIzbor : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRobIzbor(QWidget *owner = nullptr, QPoint lowerLeft = {424, 196}, QSize outer = {320, 400});
    ~TRobIzbor() override;

    QString izbor = QStringLiteral("R");

    void create();
    void onFormLoad();
    // Opens the chosen letter's window for an object node; true when one opened.
    bool odaberi(QTreeWidgetItem *item);

    QTreeWidget *tree() const { return m_tree; }
    // The window the last choice opened.
    QWidget *opened() const { return m_opened; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QTreeWidget *m_tree = nullptr;
    QPushButton *m_btnOdaberi = nullptr;
    QPushButton *m_btnKraj = nullptr;
    QWidget *m_opened = nullptr;
    bool m_created = false;
};

} // namespace zpv::robno
