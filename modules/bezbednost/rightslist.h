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
    TDsBrowse *browse() const { return m_brw; }
    Value query() const { return m_qry; }
    // Opens the policy editor over the current row; nothing over an empty list.
    void polisa();
    // The editor while it runs (tests drive it).
    TBezbPolEdit *editor() const { return m_editor; }

protected:
    RightsList(QWidget *owner, QPoint lowerLeft, QSize outer, const QString &grupa, const QString &table,
               std::initializer_list<QStringView> query);
    // Builds the grid once the subclass has set the query's parameters.
    void createGrid(const QString &scheme, int fntSize, const QStringList &columns, const Value &pictures,
                    QPoint lowerLeft, QSize size);
    gui::TIcon *addIcon(QPoint lowerLeft, int icon, std::function<void()> run);
    virtual PolicyScope scope() const = 0;
    // The editor's scope over this list for a right kind and firm.
    PolicyScope scopeOf(const QString &vrsta, const QString &klijent) const;

    QString m_grupa;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    TBezbPolEdit *m_editor = nullptr;
};

} // namespace zpv::bezbednost
