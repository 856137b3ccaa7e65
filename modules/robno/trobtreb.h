#pragma once

#include "modules/robno/nabavkasql.h"
#include "modules/robno/robno_export.h"

#include "gui/tdialog.h"
#include "platform/result.h"
#include "modules/robno/trobkartica.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QSpinBox;

namespace zpv {
class TDsBrowse;
class Transaction;
class TPgTable;
namespace gui {
class TProgBar;
class TArListBox;
class TEditNumber;
} // namespace gui
} // namespace zpv

namespace zpv::robno {

class TRobFilter;

// "Trebovanje": the reorder proposal of one object, from the stock levels ("Ver.1", computed
// on the server as the list reads it) or from the weekly issues of the business year ("Ver.2",
// computed into the work rows of the firm, the object and the user); rows are marked,
// corrected, copied to the clipboard as a row list and printed. Closing the window removes its
// work rows.
class ROBNO_EXPORT TRobTreb : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRobTreb(QWidget *owner = nullptr);
    ~TRobTreb() override;

    void create();
    void onFormLoad();
    // Removes the work rows; the window closes whatever the outcome.
    void removeRows();
    void trazi();
    void brwKey(int key);
    void kartica();
    void upd();
    void osobine();
    void info();
    // The number of rows copied.
    int kopiraj();
    void report();

    QString verzija;
    const Value &inpParam() const { return m_inpParam; }
    const Value &qryValue() const { return m_qry; }
    const Value &anchorValue() const { return m_anchor; }
    Value dsValue() const;
    TPgTable *ds() const { return m_ds.get(); }
    TDsBrowse *brw() const { return m_brw; }
    TRobFilter *filter() const { return m_filter; }
    TRobKartica *karticaWindow() const { return m_kar; }
    QString dokId() const;

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool second() const { return verzija == u"Ver.2"; }
    sql::RequisitionFilter runFilter() const;
    bool runStatements(const QList<sql::Statement> &statements,
                       const std::function<Result<void>(Transaction &)> &then = {});
    void addAnchor(QWidget *w, const char *x, const char *y, const char *wr, const char *hr);
    void writeMark(int row, bool on);
    // The row id of the current row: the item's in a computed list.
    qint64 currentItem() const;
    // The item code of the current row (its catalogue key).
    QString currentCode() const;
    Value cardInput() const;

    Value m_anchor;
    Value m_inpParam;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TRobFilter *m_filter = nullptr;
    TDsBrowse *m_brw = nullptr;
    QSpinBox *m_opsegOd = nullptr;
    QSpinBox *m_opsegDo = nullptr;
    gui::TArListBox *m_lstVred = nullptr;
    gui::TArListBox *m_lstVredZnak = nullptr;
    gui::TEditNumber *m_edtVred = nullptr;
    gui::TEditNumber *m_edtDana = nullptr;
    gui::TProgBar *m_progBar = nullptr;
    QPointer<TRobKartica> m_kar;
    bool m_anchored = false;
    bool m_removed = false;
    // The conditions of the first version's last run, whose list is computed as it is read;
    // none while the list shows the work rows as they are.
    std::optional<sql::RequisitionFilter> m_run;
};

} // namespace zpv::robno
