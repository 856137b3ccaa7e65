#pragma once

#include "modules/bezbednost/bezbednost_export.h"

#include "db/pgquery.h"
#include "gui/tdialog.h"
#include "platform/value.h"

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::gui {
class TIcon;
}

namespace zpv::bezbednost {

// What a rights list hands to the policy editor: the right kind ("K" firm, "O" unit, "M"
// numbered place), the list's cursor and grid, the group and, for units and places, the
// firm and the list's filters.
struct PolicyScope
{
    QString vrsta;
    std::shared_ptr<TPgTable> ds;
    TDsBrowse *brw = nullptr;
    QString grupa;
    QString klijent;
    QString oj = QStringLiteral("***");
    QString tip = QStringLiteral("*");
    QString vid = QStringLiteral("*");
};

// The policy editor "Postavka dozvole": sets the group's right on the list's current row,
// stepping through the list, or on every entry of the list's scope at once.
class BEZBEDNOST_EXPORT TBezbPolEdit final : public gui::TDialog
{
    Q_OBJECT

public:
    // Made by name: InpParam (Vrsta, Ds, Brw, Grupa, Klijent, Oj, Tip, Vid) is filled before
    // create().
    explicit TBezbPolEdit(QWidget *owner);
    TBezbPolEdit(QWidget *owner, PolicyScope scope);

    void create();
    void setData();
    // NIL "Nedefinisano", true "Dozvoljeno", false "Zabranjeno".
    Value getData() const;
    void primeni(int step);
    void primeniNaSve();

    QLabel *entryLabel() const { return m_lblKlijent; }
    QRadioButton *undefinedButton() const { return m_rbNeDef; }
    QRadioButton *allowedButton() const { return m_rbDoz; }
    QRadioButton *forbiddenButton() const { return m_rbZab; }
    QPushButton *applyButton() const { return m_btnPrim; }
    QPushButton *applyAllButton() const { return m_btnPrimAll; }
    gui::TIcon *prevIcon() const { return m_icoPrev; }
    gui::TIcon *nextIcon() const { return m_icoNext; }
    Value inpParam() const { return m_inpParam; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    bool event(QEvent *event) override;

private:
    Value current(const char16_t *column) const;
    BoundStatement scopeDelete() const;
    BoundStatement scopeInsert(const Value &status) const;

    Value m_inpParam;
    PolicyScope m_scope;
    QLabel *m_lblKlijent;
    QRadioButton *m_rbNeDef;
    QRadioButton *m_rbDoz;
    QRadioButton *m_rbZab;
    gui::TIcon *m_icoPrev;
    gui::TIcon *m_icoNext;
    QPushButton *m_btnPrim;
    QPushButton *m_btnPrimAll;
    gui::TIcon *m_icoKraj;
};

} // namespace zpv::bezbednost
