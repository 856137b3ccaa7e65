#pragma once

#include "gui/tdialog.h"
#include "platform/dyntable.h"
#include "modules/artikli/artikli_export.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QRadioButton;

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
namespace gui {
class TBoxGroup;
class TEditString;
class TIcon;
class TImage;
} // namespace gui
} // namespace zpv

namespace zpv::artikli {

// The item browser of one catalogue: the filter and display panels, the grid of the items
// found, the icon column, the group menu and the floating detail windows. Not modal; every
// opening is a window of its own.
class ARTIKLI_EXPORT TArtFilter : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TArtFilter(QWidget *owner = nullptr);
    ~TArtFilter() override;

    // Set by the opener before create().
    QString maska;
    QString naziv;

    void create();

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    void search();
    bool pPartner(const QString &text);
    void brwKey(int key);
    void artAdd();
    void artUpd();
    void artDel();
    void artCfg();
    void artExp();
    void artImp();
    void artGrp(const QString &action, int item);
    void artPrn();
    void artOrgGrupe();
    void artTip();
    void artGrupe();
    void showDetail();
    void hideDetail();
    void winDetail();
    void artDetail();

    // What a search, a print and the tests read.
    const Value &query() const { return m_qry; }
    TPgTable *cursor() const { return m_ds.get(); }
    TDsBrowse *grid() const { return m_brw; }
    QMenu *groupMenu() const { return m_mnu; }
    const QString &pendingGroupAction() const { return m_cMnu; }
    QWidget *detailWindow(int kind) const; // 0 declaration, 1 info, 2 photo
    QPlainTextEdit *detailText(int kind) const;
    gui::TImage *detailPhoto() const { return m_objFoto; }
    // The report parameters of the last ArtPrn (ArtShema, Filter, Sort).
    const Value &printParams() const { return m_printParams; }

    struct Filter
    {
        QCheckBox *sifra, *naziv, *barkod, *status, *aktivan, *proizv, *org, *grupa, *tip, *tarifa;
        gui::TEditString *edtSifra, *edtNaziv, *edtBarkod, *edtProizv;
        TDsListBox *lstOrg, *lstGrupa, *lstTip, *lstTarifa;
        QLabel *infProizv;
        gui::TIcon *icoTrazi, *icoProiz, *icoOrg, *icoGrupa, *icoTip;
    };
    const Filter &filter() const { return m_f; }
    struct Display
    {
        QRadioButton *normal, *prosiren;
        QCheckBox *dekl, *info, *foto;
    };
    const Display &display() const { return m_d; }
    // The icon column, top to bottom: add, correct, delete, options, export, import, join
    // group, leave group, print.
    QList<gui::TIcon *> icons() const { return m_icons; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFilter();
    void buildDisplay();
    void buildIcons();
    void onFormLoad();
    static const DynTable<TArtFilter> &names();
    Value detailMember(int kind, bool content) const;
    void markAll(int how);
    void reloadList(TDsListBox *list, const std::function<void()> &openCodebook);
    void popGroupMenu(const QString &action, QWidget *icon);

    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    QMenu *m_mnu = nullptr;
    QString m_cMnu;
    gui::TBoxGroup *m_grpFilter = nullptr;
    QWidget *m_grpPrikaz = nullptr;
    Filter m_f{};
    Display m_d{};
    QList<gui::TIcon *> m_icons;
    QPointer<QWidget> m_win[3];
    QPlainTextEdit *m_objText[2] = {nullptr, nullptr};
    gui::TImage *m_objFoto = nullptr;
    Value m_printParams;
    // What the list shows, as the print's report binds it: Trazeno (false before the first
    // search), the value of every ticked condition (NIL for the others) or the one item entered.
    Value m_listValues;
};

} // namespace zpv::artikli
