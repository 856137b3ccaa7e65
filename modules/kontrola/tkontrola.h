#pragma once

#include "modules/kontrola/kontrola_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

#include <QDate>

#include <memory>

class QLabel;
class QSpinBox;

namespace zpv {
class TDsBrowse;
class TPgTable;
class TQuery;
namespace gui {
class TBoxRaised;
class TDate;
} // namespace gui
} // namespace zpv

namespace zpv::kontrola {

// What the two control windows share: the raised filter panel at the top (a list, the period,
// the tolerance and the search icon), the query, its read-only cursor and the grid with a
// footer under the panel. Both read only; the firm is bound when the window is built.
class KONTROLA_EXPORT TKontrola : public gui::TDialog
{
    Q_OBJECT

public:
    TPgTable &dataSet() const { return *m_ds; }
    TDsBrowse *grid() const { return m_brw; }
    TQuery &query() const;
    gui::TDate *dateFrom() const { return m_edtOd; }
    gui::TDate *dateTo() const { return m_edtDo; }
    QSpinBox *tolerance() const { return m_spnTolerancija; }

    virtual void onFormLoad() = 0;
    virtual void trazi() = 0;

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    // `list` is the window's drop-down, placed on the panel after the first caption.
    TKontrola(QWidget *owner, const QString &className, const QString &title,
              const QString &listCaption, QWidget *list, const QStringList &queryLines);

    // The grid under the panel, `bottom` pixels above the window's lower edge.
    void makeGrid(const QStringList &columns, const Value &pictures, int bottom);
    // Records the anchoring geometry; the controls made last follow the window's size too.
    void finishLayout();
    void anchor(QWidget *w, const char *x, const char *y, const char *wr, const char *hr);
    // The filter's dates and tolerance into the query, then the rows read again.
    void search();
    // Sum of a column over the cursor's rows; an empty value counts as 0.
    double total(const QString &column) const;
    int clientTop() const { return m_top; }

    void resizeEvent(QResizeEvent *event) override;

    gui::TBoxRaised *m_flt = nullptr;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;

private:
    static const DynTable<TKontrola> &names();

    Value m_anchor;
    gui::TDate *m_edtOd = nullptr;
    gui::TDate *m_edtDo = nullptr;
    QSpinBox *m_spnTolerancija = nullptr;
    Value m_qry;
    int m_top = 0;
    bool m_anchored = false;
};

} // namespace zpv::kontrola
