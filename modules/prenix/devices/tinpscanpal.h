#pragma once

#include "modules/prenix/prenix_export.h"

#include "gui/tdialog.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TArListBox;
} // namespace gui
} // namespace zpv

namespace zpv::prenix {

// The documents hand-held terminals delivered: the terminal models, the terminals of the marked
// model, their documents and the lines of the marked document, filtered by terminal form. From
// here a document is imported by the dialog of its model, deleted, and its lines handed to the
// document and shelf-label screens through the clipboard.
class PRENIX_EXPORT TInpScanPal final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TInpScanPal(QWidget *owner = nullptr, QPoint lowerLeft = {283, 134}, QSize outer = {800, 480});
    ~TInpScanPal() override;

    void create();
    void onFormLoad();
    void modSelect();
    void devSelect();
    void docSelect();
    void docAdd();
    void docDel();
    // The shown lines as a clipboard row list; answers how many lines went.
    int docCopy();
    // Chooses a terminal form by its code ("F0" all) and lists its lines.
    void setFilter(const QString &forma);

    TPgTable *models() const { return m_dsMod.get(); }
    TPgTable *devices() const { return m_dsDev.get(); }
    TPgTable *documents() const { return m_dsHdr.get(); }
    TPgTable *lines() const { return m_dsBdy.get(); }
    TDsBrowse *modelGrid() const { return m_brwMod; }
    TDsBrowse *deviceGrid() const { return m_brwDev; }
    TDsBrowse *documentGrid() const { return m_brwHdr; }
    TDsBrowse *lineGrid() const { return m_brwBdy; }
    gui::TArListBox *filterList() const { return m_lstFilter; }
    const Value &qryMod() const { return m_qryMod; }
    const Value &qryDev() const { return m_qryDev; }
    const Value &qryHdr() const { return m_qryHdr; }
    const Value &qryBdy() const { return m_qryBdy; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void reload(TPgTable &cursor, TDsBrowse *grid);

    Value m_qryMod, m_qryDev, m_qryHdr, m_qryBdy;
    std::shared_ptr<TPgTable> m_dsMod, m_dsDev, m_dsHdr, m_dsBdy;
    TDsBrowse *m_brwMod = nullptr, *m_brwDev = nullptr, *m_brwHdr = nullptr, *m_brwBdy = nullptr;
    gui::TArListBox *m_lstFilter = nullptr;
    bool m_created = false;
};

} // namespace zpv::prenix
