#pragma once

#include "modules/dokument/dokument_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

#include <memory>

class QCheckBox;

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
namespace gui {
class TEditString;
}
} // namespace zpv

namespace zpv::dokument {

// The full-text search of the firm's documents over every business year; a found document of
// the current year opens in the document view.
class DOKUMENT_EXPORT TDokPretraga : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TDokPretraga(QWidget *owner);

    void onFormLoad();
    void trazi();
    void odaberi();

    TPgTable &dataSet() const { return *m_ds; }
    gui::TEditString *textField() const { return m_edtTxt; }
    TDsBrowse *grid() const { return m_brw; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static const DynTable<TDokPretraga> &names();

    Value m_anchor;
    QCheckBox *m_chkGodina = nullptr;
    TDsListBox *m_lstGodina = nullptr;
    QCheckBox *m_chkObj = nullptr;
    TDsListBox *m_lstObj = nullptr;
    QCheckBox *m_chkVd = nullptr;
    TDsListBox *m_lstVd = nullptr;
    gui::TEditString *m_edtTxt = nullptr;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    bool m_anchored = false;
};

} // namespace zpv::dokument
