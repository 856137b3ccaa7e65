#pragma once

#include "gui/tdialog.h"
#include "modules/klijenti/klijenti_export.h"
#include "platform/result.h"
#include "platform/value.h"

#include <memory>

class QCheckBox;
class QPushButton;

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
namespace gui {
class TEditString;
}
} // namespace zpv

namespace zpv::klijenti {

// The module windows a firm or year choice closes: every form of the desktop but the main
// window and `except`.
KLIJENTI_EXPORT QList<QWidget *> moduleWindows(const QWidget *except = nullptr);

// The switch itself: closes the module windows (their close handlers run, and one that stays
// open stops the choice), then the year (its schema must exist, else the old year stays with
// a message) and the firm, then the main window's status lines.
KLIJENTI_EXPORT Result<void> chooseFirmYear(const QString &firm, const QString &year,
                                            const QWidget *chooser = nullptr);

// "Izbor Klijenta": the firm list with its search and status filter, the year list and
// "Odaberi".
class KLIJENTI_EXPORT TKliIzbor : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TKliIzbor(QWidget *owner = nullptr, QPoint lowerLeft = {475, 233}, QSize outer = {640, 373});
    ~TKliIzbor() override;

    void create();
    void chkClick(int state);
    void trazi();
    void odaberi();

    gui::TEditString *edtTrazi() const { return m_edtTrazi; }
    QCheckBox *chkTrazi() const { return m_chkTrazi; }
    TDsListBox *lstRg() const { return m_lstRg; }
    QPushButton *btnOdaberi() const { return m_btnOdaberi; }
    TDsBrowse *brw() const { return m_brw; }
    TPgTable *ds() const { return m_ds.get(); }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    gui::TEditString *m_edtTrazi = nullptr;
    QCheckBox *m_chkTrazi = nullptr;
    TDsListBox *m_lstRg = nullptr;
    QPushButton *m_btnOdaberi = nullptr;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    bool m_created = false;
};

} // namespace zpv::klijenti
