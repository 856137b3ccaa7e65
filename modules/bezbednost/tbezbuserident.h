#pragma once

#include "modules/bezbednost/bezbednost_export.h"

#include "gui/tdialog.h"
#include "platform/value.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::gui {
class TEditString;
class TIcon;
} // namespace zpv::gui

namespace zpv::bezbednost {

// The mail identities of one user, one per firm. Not modal. The mail password is written
// with bound parameters and never read back: correcting shows an empty password field, and
// left empty it keeps the stored one.
class BEZBEDNOST_EXPORT TBezbUserIdent final : public gui::TDialog
{
    Q_OBJECT

public:
    // Made by name: InpParam:User (the user record) is set before create().
    explicit TBezbUserIdent(QWidget *owner);
    TBezbUserIdent(QWidget *owner, const Value &user);

    void create();
    void onFormLoad();
    void trazi() {}
    void add();
    void upd();
    void del();

    const std::shared_ptr<TPgTable> &dataSet() const { return m_ds; }
    TDsBrowse *browse() const { return m_brw; }
    Value inpParam() const { return m_inpParam; }
    Value query() const { return m_qry; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    // Runs the edit dialog; false when it was cancelled. `values` come in and go out as
    // {mail, server, port, ssl, user, password}.
    bool edit(bool entering, QList<Value> &values);
    bool write(bool entering, const QList<Value> &values);
    void reload();

    Value m_inpParam;
    QString m_korisnik;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw;
    gui::TEditString *m_edtTrazi;
};

} // namespace zpv::bezbednost
