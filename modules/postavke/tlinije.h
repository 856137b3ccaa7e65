#pragma once

#include "gui/tdialog.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::postavke {

// "Transportne linije": the lines of the firm current when the window is made, and the route
// of the marked line.
class TLinije : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TLinije(QWidget *owner);
    ~TLinije() override;

    void odaberi();
    void linAdd();
    void linUpd();
    void rutAdd();
    void rutUpd();
    void rutRut();
    void rutDel();
    void rutKey(int key);

    const QString &firm() const { return m_firm; }
    TPgTable &lines() const { return *m_dsLin; }
    TPgTable &route() const { return *m_dsRut; }
    TDsBrowse *linesGrid() const { return m_brwLin; }
    TDsBrowse *routeGrid() const { return m_brwRut; }

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value editRoute(bool insert);

    QString m_firm;
    Value m_qryLin;
    Value m_qryRut;
    std::shared_ptr<TPgTable> m_dsLin;
    std::shared_ptr<TPgTable> m_dsRut;
    TDsBrowse *m_brwLin = nullptr;
    TDsBrowse *m_brwRut = nullptr;
};

} // namespace zpv::postavke
