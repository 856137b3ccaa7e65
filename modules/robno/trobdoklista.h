#pragma once

#include "modules/robno/robno_export.h"
#include "modules/robno/robnorules.h"

#include "gui/tdialog.h"

#include <memory>

class QLabel;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TFlatChart;
} // namespace gui
} // namespace zpv

namespace zpv::robno {

// " - Kasa promet": how one item sold through the registers of one object on one day: a bar
// chart per hour, the receipts that hold the item, and the lines of the receipt marked.
class ROBNO_EXPORT TRobDokLista : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRobDokLista(QWidget *owner = nullptr);
    ~TRobDokLista() override;

    void create();
    void onFormLoad();
    void dokument();

    const Value &inpParam() const { return m_inpParam; }
    TPgTable *ds() const { return m_ds.get(); }
    TPgTable *dsRac() const { return m_dsRac.get(); }
    TDsBrowse *brw() const { return m_brw; }
    TDsBrowse *brwRac() const { return m_brwRac; }
    gui::TFlatChart *chart() const { return m_chart; }
    const QList<HourBar> &hours() const { return m_hours; }
    QString inf1() const;
    QString inf2() const;
    Value qryValue() const { return m_qry; }
    Value qryRacValue() const { return m_qryRac; }
    Value dsValue() const;
    Value dsRacValue() const;

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Value m_inpParam;
    Value m_qry;
    Value m_qryRac;
    std::shared_ptr<TPgTable> m_ds;
    std::shared_ptr<TPgTable> m_dsRac;
    gui::TFlatChart *m_chart = nullptr;
    TDsBrowse *m_brw = nullptr;
    TDsBrowse *m_brwRac = nullptr;
    QLabel *m_inf1 = nullptr;
    QLabel *m_inf2 = nullptr;
    QList<HourBar> m_hours;
};

} // namespace zpv::robno
