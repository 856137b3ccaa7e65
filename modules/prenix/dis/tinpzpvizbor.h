#pragma once

#include "modules/prenix/prenix_export.h"

#include "gui/tdialog.h"

#include <memory>

class QPushButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::prenix {

// "Web servisi": the web services registered under the settings row "websvc", the rows hung
// under the marked one, their deletion, and the current firm's values of the marked service.
class PRENIX_EXPORT TInpZpvIzbor final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TInpZpvIzbor(QWidget *owner = nullptr, QPoint lowerLeft = {280, 210}, QSize outer = {524, 400});
    ~TInpZpvIzbor() override;

    void create();
    void onFormLoad();
    void svcDel();
    void cfgDel();
    void odaberi();
    // The text "Odaberi" shows for the current firm's row of a service; empty when it has none.
    QString firmValues(const QString &service) const;

    TPgTable *services() const { return m_dsSvc.get(); }
    TPgTable *configurations() const { return m_dsCfg.get(); }
    TDsBrowse *serviceGrid() const { return m_brwSvc; }
    TDsBrowse *configurationGrid() const { return m_brwCfg; }
    QPushButton *chooseButton() const { return m_btnOk; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void serviceMarked();

    Value m_qrySvc, m_qryCfg;
    std::shared_ptr<TPgTable> m_dsSvc, m_dsCfg;
    TDsBrowse *m_brwSvc = nullptr, *m_brwCfg = nullptr;
    QPushButton *m_btnOk = nullptr;
    bool m_created = false;
};

} // namespace zpv::prenix
