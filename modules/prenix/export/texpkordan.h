#pragma once

#include "modules/prenix/prenix_export.h"

#include "gui/tdialog.h"

#include <memory>

class QCheckBox;
class QPushButton;

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
namespace gui {
class TDate;
class TProgBar;
} // namespace gui
} // namespace zpv

namespace zpv::prenix {

// "Izvoz dokumenta u CSV": the firm's posted documents of the kinds enabled for the typed CSV
// export in a period (by default those not exported yet); "Izvezi" writes them to one file of
// typed records and marks the ones written.
class PRENIX_EXPORT TExpKordan final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TExpKordan(QWidget *owner = nullptr, QPoint lowerLeft = {282, 129}, QSize outer = {640, 480});
    ~TExpKordan() override;

    void create();
    void onFormLoad();
    void search();
    void izvezi();
    // The file's text for the listed documents and the ids of those written.
    QString records(QStringList &written);

    TPgTable *documents() const { return m_ds.get(); }
    QCheckBox *sentBox() const { return m_chkPoslat; }
    gui::TDate *fromField() const { return m_edtOd; }
    gui::TDate *toField() const { return m_edtDo; }
    TDsListBox *kindList() const { return m_lstVd; }
    QPushButton *exportButton() const { return m_btnIzvezi; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void bind(bool withFirm);

    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    QCheckBox *m_chkPoslat = nullptr;
    TDsListBox *m_lstVd = nullptr;
    gui::TDate *m_edtOd = nullptr, *m_edtDo = nullptr;
    gui::TProgBar *m_pbar = nullptr;
    QPushButton *m_btnIzvezi = nullptr;
    bool m_created = false;
};

} // namespace zpv::prenix
