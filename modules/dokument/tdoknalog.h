#pragma once

#include "modules/dokument/dokument_export.h"

#include "gui/tdialog.h"
#include "platform/value.h"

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

class TDokDokument;

// What the ledger and the VAT order windows share: the document's header row on top, the icon
// row, the order's rows in a grid with the totals in its footer. The opener fills InpParam
// (DokId, Query, ColNames, ColPictures and what the order needs besides), then calls create().
class DOKUMENT_EXPORT TDokNalog : public gui::TDialog
{
    Q_OBJECT

public:
    struct Grid
    {
        QString table;       // the order's table, written through the cursor
        QStringList lines;   // the order's query, bound to Klijent and DokId
        QStringList columns; // shown columns
        Value pictures;      // their pictures or widths
        QStringList totals;  // columns summed into the footer
    };

    TDokNalog(QWidget *owner, const QString &caption, const Grid &grid);
    ~TDokNalog() override;

    // Creates the controls and loads the header and the order's rows.
    void create();
    void onFormLoad();
    void sumarize();
    virtual void add() = 0;
    virtual void upd() = 0;
    virtual void del() = 0;
    virtual void report() = 0;

    TType &inpParam() const;
    QString dokId() const;
    TPgTable *dsHdr() const { return m_dsHdr.get(); }
    TPgTable *dsBdy() const { return m_dsBdy.get(); }
    TDsBrowse *brwHdr() const { return m_brwHdr; }
    TDsBrowse *brwBdy() const { return m_brwBdy; }
    gui::TIcon *icon(int n) const { return m_icons[n]; } // 0 add, 1 correct, 2 delete, 3 print

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    // An alert owned by the window: "Da" pressed?
    bool confirmed(const QString &text);

private:
    QString m_caption;
    QStringList m_totals;
    Value m_inpParam;
    Value m_qryHdr;
    Value m_qryBdy;
    std::shared_ptr<TPgTable> m_dsHdr;
    std::shared_ptr<TPgTable> m_dsBdy;
    TDsBrowse *m_brwHdr = nullptr;
    TDsBrowse *m_brwBdy = nullptr;
    gui::TIcon *m_icons[4] = {};
};

// The header row of an order window: the header-list query of the document window, its
// columns and pictures, and the current document's id (empty: no current document).
struct NalogHeader
{
    QString dokId;
    QString query;
    Value colNames;
    Value colPictures;
};
NalogHeader nalogHeader(TDokDokument &w);
// Fills the shared inputs, shows the window modally over the document window.
void runNalog(TDokNalog &dlg, TDokDokument &w, const NalogHeader &h);

} // namespace zpv::dokument
