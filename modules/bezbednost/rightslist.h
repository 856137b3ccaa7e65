#pragma once

#include "modules/bezbednost/tbezbpoledit.h"

#include "modules/bezbednost/bezbednost_export.h"

#include "gui/tdialog.h"
#include "platform/value.h"

#include <functional>
#include <memory>

namespace zpv::bezbednost {

// What the firm, unit and numbered-place rights windows share: a grid over the list of
// entries with the group's right on each, a separator and a column of icons on the right,
// and the policy editor over the current row.
class BEZBEDNOST_EXPORT RightsList : public gui::TDialog
{
    Q_OBJECT

public:
    const std::shared_ptr<TPgTable> &dataSet() const { return m_ds; }
    // What the opener filled in before create().
    Value inpParam() const { return m_inpParam; }
    // Reads the input and loads the list (by name: Create).
    virtual void create() = 0;
    TDsBrowse *browse() const { return m_brw; }
    Value query() const { return m_qry; }
    // Opens the policy editor over the current row; nothing over an empty list.
    void polisa();
    // The editor while it runs (tests drive it).
    TBezbPolEdit *editor() const { return m_editor; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    RightsList(QWidget *owner, QPoint lowerLeft, QSize outer, const QString &table,
               std::initializer_list<QStringView> query);
    // Builds the grid once the subclass has set the query's parameters; `separator` names the
    // line beside it.
    void createGrid(const QString &scheme, int fntSize, const QStringList &columns, const Value &pictures,
                    QPoint lowerLeft, QSize size, const char *separator = "StatLine");
    gui::TIcon *addIcon(const char *name, QPoint lowerLeft, int icon, std::function<void()> run);
    // The input's text member.
    QString input(QStringView name) const;
    // The C++ openers of the unit and place windows: placed, given their input, created.
    void open(QPoint lowerLeft, const QString &grupa, const QString &grpNaziv, const QString &klijent,
              const QString &kliNaziv);
    virtual PolicyScope scope() const = 0;
    // The editor's scope over this list for a right kind and firm.
    PolicyScope scopeOf(const QString &vrsta, const QString &klijent) const;

    QString m_grupa;
    Value m_inpParam;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    TBezbPolEdit *m_editor = nullptr;
};

} // namespace zpv::bezbednost
