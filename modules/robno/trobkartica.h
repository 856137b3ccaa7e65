#pragma once

#include "modules/robno/robno_export.h"

#include "gui/tdialog.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TArListBox;
class TDate;
} // namespace gui
} // namespace zpv

namespace zpv::robno {

// "Robna kartica": the movements of one item in one object of the current firm, filtered by
// posting status, kind and period, with the sums before, within and through the period and
// the last receipt and issue. Closing only hides it; its opener shows it again per item.
class ROBNO_EXPORT TRobKartica : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRobKartica(QWidget *owner = nullptr);
    ~TRobKartica() override;

    void create();
    void onFormLoad();
    void showCard();
    void hideCard();
    void trazi();
    void sumarize();
    void info();
    void detalji();
    void report();

    const Value &inpParam() const { return m_inpParam; }
    const Value &qryValue() const { return m_qry; }
    Value dsValue() const;
    const Value &anchorValue() const { return m_anchor; }
    Value focusValue() const;
    void setFocusWidget(QWidget *w) { m_focus = w; }
    TPgTable *ds() const { return m_ds.get(); }
    TDsBrowse *brw() const { return m_brw; }
    // The text of a totals cell by its member name (InfUlazPre ...).
    QString total(const char *member) const;

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void addAnchor(QWidget *w, const char *x, const char *y, const char *wr, const char *hr);
    QString status() const;
    int year() const;
    void buildTotals();
    // The rows of the card: its last rows read at once with their running figures worked back
    // from the sums, the others fetched by the cursor as the grid reaches them.
    void loadRows();

    // What sumarize read for loadRows and the kind list.
    struct Sums
    {
        int rows = 0;
        double quantity = 0; // through the last row: before the period and the rows' own change
        double value = 0;
        QList<std::pair<QString, QString>> kinds; // code and name of the kinds in the rows
        QDate first; // the rows' first and last day
        QDate last;
    };
    Sums m_sums;

    Value m_anchor;
    Value m_inpParam;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    QPointer<QWidget> m_focus;
    bool m_anchored = false;

    QCheckBox *m_chkU = nullptr;
    QCheckBox *m_chkN = nullptr;
    QCheckBox *m_chkK = nullptr;
    QCheckBox *m_chkVd = nullptr;
    gui::TArListBox *m_lstVd = nullptr;
    QCheckBox *m_chkPeriod = nullptr;
    gui::TDate *m_edtOd = nullptr;
    gui::TDate *m_edtDo = nullptr;
    QRadioButton *m_rbTabela = nullptr;
    QRadioButton *m_rbGrafik = nullptr;
    QLabel *m_infUlaz = nullptr;
    QLabel *m_infIzlaz = nullptr;
    TDsBrowse *m_brw = nullptr;
    QList<QLabel *> m_totals; // 7 columns of 4 rows, column by column
};

} // namespace zpv::robno
