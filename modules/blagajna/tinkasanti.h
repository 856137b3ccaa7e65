#pragma once

#include "modules/blagajna/blagajna_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

#include <memory>

class QPushButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TArListBox;
class TDate;
} // namespace gui
} // namespace zpv

namespace zpv::blagajna {

struct Uplata;

// "Izvestaj Inkasanata za period": the receipts of a period summed per collection place and
// collector, the receipts of the marked place, a receipt deleted with its document, and the
// receipts put on a web map page (all of the place, or the marked one).
class BLAGAJNA_EXPORT TInkasanti : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TInkasanti(QWidget *owner = nullptr, QPoint pos = {311, 161}, QSize size = {872, 480});
    ~TInkasanti() override;

    void create();
    void onFormLoad();
    void trazi();
    void odaberi();
    void brisi();
    void mapa1();
    void mapa2();

    TPgTable *dsHdr() const { return m_dsHdr.get(); }
    TPgTable *dsBdy() const { return m_dsBdy.get(); }
    TDsBrowse *brwHdr() const { return m_brwHdr; }
    TDsBrowse *brwBdy() const { return m_brwBdy; }
    gui::TDate *edtDatumOd() const { return m_edtDatumOd; }
    gui::TDate *edtDatumDo() const { return m_edtDatumDo; }
    gui::TArListBox *lstNacin() const { return m_lstNacin; }
    // The file every map page is written to.
    static QString mapaFajl();

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    static const DynTable<TInkasanti> &names();
    double saberi(TPgTable &ds);
    Uplata uplata(int row) const;
    QString sablon() const;
    void prikazi(const QString &html, const QString &naslov);

    QString m_klijent; // the firm the window was opened for
    QString m_html;
    Value m_qryHdr;
    Value m_qryBdy;
    std::shared_ptr<TPgTable> m_dsHdr;
    std::shared_ptr<TPgTable> m_dsBdy;
    gui::TDate *m_edtDatumOd = nullptr;
    gui::TDate *m_edtDatumDo = nullptr;
    gui::TArListBox *m_lstNacin = nullptr;
    TDsBrowse *m_brwHdr = nullptr;
    TDsBrowse *m_brwBdy = nullptr;
};

} // namespace zpv::blagajna
