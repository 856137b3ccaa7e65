#pragma once

#include "modules/blagajna/blagajna_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

#include <memory>

class QLabel;
class QPushButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TEditString;
class TIcon;
} // namespace gui
} // namespace zpv

namespace zpv::blagajna {

// "Naplata dugovanja Komitenata" of one collection place: customers found by code, tax number,
// part of the name or a bill's payment reference, with their debt; a chosen customer's payment
// is taken in the receipt dialog, recorded on the server and printed.
class BLAGAJNA_EXPORT TBlagKomTrazi : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TBlagKomTrazi(QWidget *owner = nullptr, QPoint pos = {293, 217}, QSize size = {640, 374});
    ~TBlagKomTrazi() override;

    void create();
    void onFormLoad();
    void trazi();
    void odaberi();

    const Value &inpParam() const { return m_inpParam; }
    const QString &traziTekst() const { return m_trazi; }
    TPgTable *ds() const { return m_ds.get(); }
    TDsBrowse *brw() const { return m_brw; }
    gui::TEditString *edtTrazi() const { return m_edtTrazi; }
    QPushButton *btnOdaberi() const { return m_btnOdaberi; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    static const DynTable<TBlagKomTrazi> &names();
    void zapisi(const QString &poziv, const Value &izlaz);

    QString m_klijent; // the firm the window was opened for
    Value m_inpParam;
    QString m_trazi;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    gui::TEditString *m_edtTrazi = nullptr;
    gui::TIcon *m_icoTrazi = nullptr;
    QPushButton *m_btnOdaberi = nullptr;
    TDsBrowse *m_brw = nullptr;
};

} // namespace zpv::blagajna
