#pragma once

#include "modules/dokument/dokument_export.h"

#include "gui/tdialog.h"

#include <memory>

class QPushButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::dokument {

// The triggers linked to a document's kind and sub-kind for the status it is in now; the ticked
// ones run again on the server, one statement each, with one message per trigger.
class DOKUMENT_EXPORT TDokTrigger : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TDokTrigger(QWidget *owner = nullptr, QPoint lowerLeft = {}, QSize outer = {560, 300});
    ~TDokTrigger() override;

    QString dokId; // set before create()
    void create();
    void onFormLoad();
    void keyBrowse(int key);
    void izvrsi();

    TPgTable *ds() const { return m_ds.get(); }
    TDsBrowse *brw() const { return m_brw; }
    QPushButton *btnIzvrsi() const { return m_btnIzvrsi; }
    Value dsValue() const;
    const Value &qryValue() const { return m_qry; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    QPushButton *m_btnIzvrsi = nullptr;
};

} // namespace zpv::dokument
