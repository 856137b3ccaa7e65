#pragma once

#include "gui/tdialog.h"

#include <QRect>

#include <memory>
#include <vector>

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
class TQuery;
namespace gui {
class TDatePicker;
class WebView;
} // namespace gui
} // namespace zpv

namespace zpv::postavke {

// The page of the central bank's exchange-rate list when the settings have no address.
inline constexpr char16_t kKursnaListaDefault[] =
    u"https://www.nbs.rs/kursnaListaModul/naZeljeniDan.faces?lang=lat";

// "Kursne liste": the rates of the active currencies on a day, typed in and corrected here,
// beside the central bank's list page in a web view.
class TKurs : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TKurs(QWidget *owner);
    ~TKurs() override;

    void trazi();
    void add();
    void upd();
    void del();

    TDsListBox *currencies() const { return m_edtValuta; }
    gui::TDatePicker *datePicker() const { return m_edtDatum; }
    TPgTable &dataSet() const { return *m_ds; }
    TDsBrowse *grid() const { return m_brw; }
    gui::WebView *web() const { return m_web.get(); }
    // The address the web view was sent to: the setting "KURSNALISTA", else the bank's page.
    static QString pageAddress();

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void edit(bool insert);
    TQuery &query() const;

    TDsListBox *m_edtValuta = nullptr;
    gui::TDatePicker *m_edtDatum = nullptr;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    std::unique_ptr<gui::WebView> m_web;
    // Qt geometry at the start size: the controls kept at the top, the grid, the web view.
    std::vector<std::pair<QWidget *, QRect>> m_keepTop;
    QRect m_brwStart;
    QRect m_webStart;
    QSize m_start;
};

} // namespace zpv::postavke
