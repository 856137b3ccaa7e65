#pragma once

#include "modules/zarade/zarade_export.h"

#include "gui/tdialog.h"

#include <memory>

class QLabel;

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::zarade {

// "Obustave MM/GGGG - name": the deduction lines of one employee's month with the totals the
// opener passed in InpParam (Godina, Mesec, Radnik, Naziv, Izn, Dod, Obu); a recalculation on
// the server leaves the new total in InpParam:Obu.
class ZARADE_EXPORT TZarKnetObu final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TZarKnetObu(QWidget *owner = nullptr, QPoint lowerLeft = {412, 309}, QSize outer = {628, 325});
    ~TZarKnetObu() override;

    void create();
    void onFormLoad();
    void obuAdd() {}
    void obuUpd() {}
    void obuDel() {}
    void obuCfg();

    const Value &inpParam() const { return m_inpParam; }
    TDsBrowse *grid() const { return m_brwObu; }
    TPgTable *lines() const { return m_dsObu.get(); }
    QString shown(const char *member) const;

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void footers();
    double in(QStringView name) const;

    QString m_firm;
    Value m_inpParam;
    Value m_qryObu;
    std::shared_ptr<TPgTable> m_dsObu;
    TDsBrowse *m_brwObu = nullptr;
    QLabel *m_infCas = nullptr, *m_infDod = nullptr, *m_infUku = nullptr, *m_infIsp = nullptr;
    bool m_created = false;
};

} // namespace zpv::zarade
