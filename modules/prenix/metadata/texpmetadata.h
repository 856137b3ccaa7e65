#pragma once

#include "modules/prenix/prenix_export.h"

#include "gui/tdialog.h"

#include <QByteArray>
#include <memory>

class QLabel;
class QPushButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TDate;
class TProgBar;
} // namespace gui
} // namespace zpv

namespace zpv::prenix {

// "MetaData - Slanje prometa": the current firm's fiscal devices and a period; "Šalji" sends
// each marked device's turnover of each day to the turnover service with the token asked for
// when the window opened, and keeps a record file of every document sent.
class PRENIX_EXPORT TExpMetaData final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TExpMetaData(QWidget *owner = nullptr, QPoint lowerLeft = {469, 214}, QSize outer = {316, 400});
    ~TExpMetaData() override;

    void create();
    void onFormLoad();
    void salji();
    // Posts one document; {accepted, the service's reply}.
    std::pair<bool, QByteArray> jSonSend(const QByteArray &document);
    void jSonToken();

    // Where the record files go: the user's data folder, "metadata".
    static QString recordDir();

    const Value &cfg() const { return m_cfg; }
    const Value &token() const { return m_token; }
    TPgTable *devices() const { return m_ds.get(); }
    gui::TDate *fromField() const { return m_edtOd; }
    gui::TDate *toField() const { return m_edtDo; }
    QPushButton *sendButton() const { return m_btnSalji; }
    QLabel *dayInfo() const { return m_inf1; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_cfg, m_token, m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    gui::TDate *m_edtOd = nullptr, *m_edtDo = nullptr;
    QPushButton *m_btnSalji = nullptr;
    QLabel *m_inf1 = nullptr, *m_inf2 = nullptr;
    gui::TProgBar *m_bar1 = nullptr, *m_bar2 = nullptr;
    QString m_tokenError;
    bool m_created = false;
};

} // namespace zpv::prenix
