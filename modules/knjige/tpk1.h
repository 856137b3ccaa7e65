#pragma once

#include "modules/knjige/knjigawindow.h"

class QTableWidget;

namespace zpv::knjige {

// "PK-1 - Knjiga": the firm's PK-1 book over a period, of every kind or one, after the turnover
// before it, with the totals of its 22 amount columns and every field of the marked row beside.
class KNJIGE_EXPORT TPk1 final : public KnjigaWindow
{
    Q_OBJECT
public:
    explicit TPk1(QWidget *owner, QPoint lowerLeft = {275, 131}, QSize outer = {950, 480});
    ~TPk1() override;

    void onFormLoad();
    void primeni();
    // The panel's pairs (label of 10, value text of 20) for the grid's current row.
    QList<std::pair<QString, QString>> panSet() const;
    void report();

    TPgTable &book() const { return *m_ds; }
    TDsBrowse *bookGrid() const { return m_brw; }
    QTableWidget *panel() const { return m_pan; }
    QCheckBox *kindCheck() const { return m_chkVd; }
    TDsListBox *kinds() const { return m_lstVd; }
    gui::TDate *from() const { return m_edtOd; }
    gui::TDate *to() const { return m_edtDo; }

private:
    void showPanel();

    QCheckBox *m_chkVd = nullptr;
    TDsListBox *m_lstVd = nullptr;
    gui::TDate *m_edtOd = nullptr;
    gui::TDate *m_edtDo = nullptr;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    QTableWidget *m_pan = nullptr;
};

} // namespace zpv::knjige
