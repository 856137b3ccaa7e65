#pragma once

#include "gui/tdialog.h"
#include "platform/dyntable.h"
#include "modules/artikli/artikli_export.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TIcon;
}
} // namespace zpv

namespace zpv::artikli {

enum class Codebook { Org, Grp, Tip };

// The three item codebooks on one frame: organisational groups of a catalogue (TArtikliOrg),
// item groups (TArtikliGrp) and item types (TArtikliTip). A grid and four icons; add and correct
// through the edit dialog, delete after a question and only while nothing uses the row.
class ARTIKLI_EXPORT TSifarnik : public gui::TDialog
{
    Q_OBJECT

public:
    TSifarnik(Codebook kind, QWidget *owner);
    ~TSifarnik() override;

    // InpParam of TArtikliOrg: the catalogue (Maska) and its name (Naziv), before create().
    Value inpParam() const { return m_inpParam; }

    void create();
    // TArtikliOrg: the title, the catalogue bound, the list read.
    void onFormLoad();

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;
    void grpAdd();
    void grpUpd();
    void grpDel();

    TPgTable *cursor() const { return m_ds.get(); }
    TDsBrowse *grid() const { return m_brw; }
    // The proposed code of a new organisational group (empty for the other two).
    QString proposedCode() const;

private:
    static const DynTable<TSifarnik> &names();
    QString input(QStringView name) const;

    Codebook m_kind;
    Value m_inpParam;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
};

// Opens a codebook modally over `owner` and returns when the user closes it.
ARTIKLI_EXPORT void runCodebook(Codebook kind, QWidget *owner, const QString &maska = {},
                                const QString &naziv = {});

} // namespace zpv::artikli
