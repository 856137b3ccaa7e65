#pragma once

#include "modules/dokument/dokument_export.h"

#include "gui/tdialog.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
class TQuery;
class TType;
namespace gui {
class TIcon;
}
} // namespace zpv

namespace zpv::dokument {

// "Uvoz stavki iz dokumenta": the documents an import action offers as sources, to be marked,
// and the action's stored statement run once for all marked ones. The opener fills InpParam
// (Izvor, THdr, TDlg, TMb, TVd) before create(); the modal result is 1 after an import, 2 when
// nothing was marked.
class DOKUMENT_EXPORT TDokInportDok : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TDokInportDok(QWidget *owner, QPoint lowerLeft = QPoint(278, 217),
                           QSize size = QSize(800, 400));
    ~TDokInportDok() override;

    TType &inpParam() const;
    // The parameter dialog of the action, asked again by Filter: a block called with the form
    // code, this dialog, TVd, TMb and THdr that answers the confirmed values as a record, or NIL
    // when the user cancelled. Set by the opener.
    Value paramDialog;

    // Reads the action row and lists its candidates (OnFormLoad). False, after a message, when
    // the action row cannot be read: the dialog is then not to be shown.
    bool create();
    void filter();
    void inport();
    void keyBrowse(int key);

    TType &tpos() const;
    TQuery &qry() const;
    TPgTable *ds() const { return m_ds.get(); }
    TDsBrowse *brw() const { return m_brw; }
    gui::TIcon *icoFilter() const { return m_icoFilter; }
    gui::TIcon *icoInport() const { return m_icoInport; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void setPrefixed(const QString &prefix, const Value &record);
    void toggleCurrent();
    void showSums();

    Value m_inpParam;
    Value m_outParam;
    Value m_tpos;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    gui::TIcon *m_icoFilter = nullptr;
    gui::TIcon *m_icoInport = nullptr;
};

} // namespace zpv::dokument
