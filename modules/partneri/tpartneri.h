#pragma once

#include "modules/partneri/partneri_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

#include <functional>
#include <memory>

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
namespace gui {
class TEditString;
class TIcon;
} // namespace gui
} // namespace zpv

class QMenu;

namespace zpv::sifarnik {
class ListBar;
}

namespace zpv::partneri {

// Opens a checked web address in a window owned by `owner` (the web view; tests record it).
using WebOpener = std::function<void(const QString &title, const QString &address, QWidget *owner)>;
PARTNERI_EXPORT void setWebOpener(WebOpener opener);
PARTNERI_EXPORT void openWeb(const QString &title, const QString &address, QWidget *owner);

// The partner register: partners (read only by a search), the marked partner's contacts,
// current accounts and business units, each list with add, correct, delete and print icons,
// and the action menus of a partner and of a contact.
class PARTNERI_EXPORT TPartneri final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TPartneri(QWidget *owner = nullptr, QPoint lowerLeft = {305, 118},
                       QSize outer = {800, 600});
    ~TPartneri() override;

    // Creates the controls, records the anchors and loads the form.
    void create();
    // The form load: the kind list on "* Svi tipovi"; no search runs.
    void onFormLoad();

    bool parTrazi();
    void parOdaberi();
    void parKey(int key);
    void parAdd();
    void parUpd();
    void parDel();
    void parPrn();
    void parAkcija(const QString &action);
    void konAdd();
    void konUpd();
    void konDel();
    void konKey(int key);
    void konAkcija(const QString &action);
    void tekAdd();
    void tekUpd();
    void tekDel();
    void tekKey(int key);
    void rjAdd();
    void rjUpd();
    void rjDel();
    void rjKey(int key);

    gui::TEditString *searchField() const { return m_edtPretraga; }
    TDsListBox *kindList() const { return m_lstTip; }
    TDsBrowse *partnerGrid() const { return m_brw; }
    TDsBrowse *contactGrid() const { return m_brwKon; }
    TDsBrowse *accountGrid() const { return m_brwTek; }
    TDsBrowse *unitGrid() const { return m_brwRj; }
    TPgTable *partners() const { return m_ds.get(); }
    TPgTable *contacts() const { return m_dsKon.get(); }
    TPgTable *accounts() const { return m_dsTek.get(); }
    TPgTable *units() const { return m_dsRj.get(); }
    QMenu *partnerMenu() const { return m_parMnu; }
    QMenu *contactMenu() const { return m_konMnu; }
    const Value &query() const { return m_qry; }
    // The icon of a bar by its picture number (653 search, 701 add ... 651 actions).
    gui::TIcon *icon(const QString &bar, int picture) const;

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPartnerBar();
    void buildLists();
    void addMenus();
    void anchor(QWidget *w, const char *x, const char *y, const char *width, const char *height);
    void writeFailed(const QString &text);
    void sideAdd(TPgTable &ds, Value (*dialog)(std::span<const Value>), bool account,
                 const QString &failure);
    void sideUpd(TPgTable &ds, Value (*dialog)(std::span<const Value>), const QString &failure);
    void sideDel(TPgTable &ds, const QString &what, const QString &nameColumn);
    bool writeShown(const std::function<bool()> &write);
    void openWindow(const QString &action);
    void lookUp(const QString &key);
    bool hasPartner() const;
    static const DynTable<TPartneri> &names();

    Value m_anchor = Value::array();
    Value m_qry, m_qryKon, m_qryTek, m_qryRj;
    // What the list shows, as the print's report binds it: nothing before the first search,
    // then the kind and the searched text (NIL narrows nothing).
    bool m_searched = false;
    Value m_listTip;
    Value m_listSearch;
    std::shared_ptr<TPgTable> m_ds, m_dsKon, m_dsTek, m_dsRj;
    TDsBrowse *m_brw = nullptr, *m_brwKon = nullptr, *m_brwTek = nullptr, *m_brwRj = nullptr;
    sifarnik::ListBar *m_lblPartneri = nullptr, *m_lblKontakti = nullptr, *m_lblRacuni = nullptr,
            *m_lblRj = nullptr;
    gui::TEditString *m_edtPretraga = nullptr;
    TDsListBox *m_lstTip = nullptr;
    QMenu *m_parMnu = nullptr, *m_konMnu = nullptr;
    bool m_created = false;
};

} // namespace zpv::partneri
