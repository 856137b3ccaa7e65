#pragma once

#include "modules/sifarnik/sifarnik_export.h"

#include "gui/tdialog.h"

#include <functional>
#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::sifarnik {

// What differs between the accounts of a bank and of a public revenue.
struct AccountsSpec
{
    QString className; // "TBankeTr"
    QString ownerKind; // "B" or "V"
    QString initTitle;
    std::function<QString(const QString &sifra, const QString &naziv)> title;
    QString param;          // the list's owner parameter: "Banka" or "Dabor"
    QString ownerCondition; // the list's condition line, over that parameter
    bool hScroll = true;
};

// The current accounts of one owner (InpParam:Sifra and Naziv, given before Create): icons to
// add, correct and delete above a grid; choosing a row corrects it.
class SIFARNIK_EXPORT AccountsWindow : public gui::TDialog
{
    Q_OBJECT

public:
    AccountsWindow(AccountsSpec spec, QWidget *owner, QPoint lowerLeft = QPoint(451, 140));
    ~AccountsWindow() override;

    // Fills the list for the owner of InpParam.
    void onFormLoad();
    void add();
    void upd();
    void del();

    const Value &inpParam() const { return m_inpParam; }
    TPgTable &dataSet() const { return *m_ds; }
    TDsBrowse *grid() const { return m_brw; }

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value edit(const QString &mode, const Value &sifra);

    AccountsSpec m_spec;
    Value m_inpParam;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
};

// Opens a new accounts window for an owner, against the right edge of `beside`.
SIFARNIK_EXPORT AccountsWindow *openAccounts(const AccountsSpec &spec, QWidget *beside,
                                             const QString &sifra, const QString &naziv);

} // namespace zpv::sifarnik
