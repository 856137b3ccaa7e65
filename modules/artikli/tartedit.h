#pragma once

#include "gui/tdialog.h"
#include "platform/dyntable.h"
#include "modules/artikli/artikli_export.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace zpv {
class TDsListBox;
namespace gui {
class TEditNumber;
class TEditString;
class TIcon;
} // namespace gui
} // namespace zpv

namespace zpv::artikli {

// The options dialog of one item (ARTIKLICFG): a header over five pages, packaging levels,
// barcodes, groups, links to items of other catalogues and modifiers. Each page is read when
// it is activated and written at once by its own buttons.
class ARTIKLI_EXPORT TArtEdit : public gui::TDialog
{
    Q_OBJECT

public:
    enum Page { Pakovanje, Barkod, Grupa, Veze, Mod };

    // One packaging level: unit level JP has no count, the others no net mass.
    struct PakRow
    {
        QCheckBox *chk = nullptr;
        QComboBox *jm = nullptr;
        gui::TEditNumber *kom = nullptr;
        gui::TEditNumber *neto = nullptr;
        gui::TEditNumber *bruto = nullptr;
        gui::TEditNumber *x = nullptr;
        gui::TEditNumber *y = nullptr;
        gui::TEditNumber *z = nullptr;
    };
    struct BkdPage
    {
        QComboBox *pak = nullptr;
        gui::TEditString *barkod = nullptr;
        gui::TIcon *add = nullptr;
        gui::TIcon *del = nullptr;
        QListWidget *lista = nullptr;
        gui::TIcon *def = nullptr;
    };
    struct GrpPage
    {
        QListWidget *lista = nullptr;
        gui::TIcon *add = nullptr;
        gui::TIcon *del = nullptr;
        QListWidget *pripada = nullptr;
    };
    struct LnkPage
    {
        TDsListBox *maska = nullptr;
        gui::TEditString *art = nullptr;
        gui::TIcon *search = nullptr;
        QLabel *infArt = nullptr;
        gui::TIcon *del = nullptr;
        gui::TIcon *delAll = nullptr;
        gui::TIcon *add = nullptr;
        QListWidget *lista = nullptr;
        QLabel *konv = nullptr;
    };
    struct ModPage
    {
        gui::TEditNumber *por = nullptr;
        gui::TEditString *naziv = nullptr;
        gui::TIcon *add = nullptr;
        gui::TIcon *upd = nullptr;
        QListWidget *lista = nullptr;
        gui::TIcon *del = nullptr;
        gui::TIcon *delAll = nullptr;
        gui::TIcon *ref = nullptr;
    };

    explicit TArtEdit(QWidget *owner = nullptr);

    // Set by the opener before create().
    QString maska;
    QString inpMode;
    QString inpSifra;

    void create();
    void setTab(Page page);

    void loadPak();
    void pakApply();
    void loadBkd();
    void bkdPakSelect();
    void bkdAdd();
    void bkdDel();
    void bkdDef();
    void loadGrp();
    void grpAdd();
    void grpDel();
    void loadLnk();
    bool pArtikal(const QString &text);
    void lnkAdd();
    void lnkDel();
    void lnkDelAll();
    void lnkOdaberi();
    void loadMod();
    void modOdaberi();
    void modAdd();
    void modUpd();
    void modDel();
    void modDelAll();

    // OutParam: the writes that mark the item as updated, and whether anything was written.
    bool updated() const { return m_updated; }
    bool wroteAnything() const { return m_wrote; }
    QString sifra() const { return m_sifra; }
    // A column of the item row read when the dialog opened (InpParam).
    Value inp(QStringView column) const;

    QLabel *lblNaslov() const { return m_naslov; }
    QTabWidget *tabs() const { return m_tabs; }
    const std::array<PakRow, 4> &pak() const { return m_pak; }
    QPushButton *btnPakOk() const { return m_pakOk; }
    const BkdPage &bkd() const { return m_bkd; }
    const GrpPage &grp() const { return m_grp; }
    const LnkPage &lnk() const { return m_lnk; }
    const ModPage &mod() const { return m_mod; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void createPak(QWidget *page);
    void createBkd(QWidget *page);
    void createGrp(QWidget *page);
    void createLnk(QWidget *page);
    void createMod(QWidget *page);
    void onFormLoad();
    static const DynTable<TArtEdit> &names();
    void setInp(QStringView column, const Value &value);
    // The item's key as a statement's first parameters ($1 catalogue, $2 item), then `more`.
    QStringList itemKey(const QStringList &more = {}) const;
    // Writes one statement with its bound values; a refusal is shown, and so is a row another
    // workstation deleted meanwhile when the statement must change one (`changesRow`). Counts
    // as a write on success.
    bool write(const QString &sql, const QStringList &params, bool changesRow = true);
    // Statements with their bound values, written together.
    bool writeAll(const QList<std::pair<QString, QStringList>> &statements);
    void fillBkd(const QString &level);
    QString levelCode() const;

    Value m_inpParam;
    QString m_sifra;
    bool m_updated = false;
    bool m_wrote = false;
    Value m_lnkCargo; // {catalogue, item} of the picked link target, NIL while none

    QLabel *m_naslov = nullptr;
    QTabWidget *m_tabs = nullptr;
    std::array<PakRow, 4> m_pak;
    QPushButton *m_pakOk = nullptr;
    BkdPage m_bkd;
    GrpPage m_grp;
    LnkPage m_lnk;
    ModPage m_mod;
};

// ARTIKLICFG: the options dialog of an existing item, modal. True when the dialog marked the
// item as updated. In mode "I" (an item just added) the item is removed again when nothing at
// all was written for it.
ARTIKLI_EXPORT bool artikliCfgRun(QWidget *parent, QWidget *owner, const QString &mode, const QString &maska,
                                  const QString &sifra);

} // namespace zpv::artikli
