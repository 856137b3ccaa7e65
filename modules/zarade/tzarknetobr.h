#pragma once

#include "modules/zarade/zarade_export.h"

#include "gui/tdialog.h"

#include <memory>

class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TEditNumber;
class TEditString;
} // namespace gui
namespace radnici {
class PhotoArea;
}
} // namespace zpv

namespace zpv::zarade {

// "Karnet radnika za MM/GGGG": one payroll month employee by employee. The tree holds the
// month's employees under their groups; marking one shows his photo, data, price and averages,
// hour and allowance lines and the totals 1) to 5), which the commands correct and recalculate.
// InpParam (Godina, Mesec) is set before create(); OwnParam holds the marked employee.
class ZARADE_EXPORT TZarKnetObr final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TZarKnetObr(QWidget *owner = nullptr, QPoint lowerLeft = {319, 108}, QSize outer = {896, 640});
    ~TZarKnetObr() override;

    void create();
    void onFormLoad();
    void load();
    void subLoad(QTreeWidgetItem *parent, const QString &code, const QString &name, bool hasEmployees);
    // Shows the employee of a node (nothing for a group node); the window's refresh.
    void odaberi(QTreeWidgetItem *item);
    void trazi();
    QTreeWidgetItem *subTrazi(QTreeWidgetItem *parent, const QStringList &words) const;

    void normativ();
    void prosek();
    void izmeni();
    void obustave();
    void casAdd();
    void casUpd();
    void casDel();
    void casCfg();
    void dodAdd();
    void dodUpd();
    void dodDel();
    void dodCfg();

    const Value &inpParam() const { return m_inpParam; }
    const Value &ownParam() const { return m_ownParam; }
    gui::TEditString *searchField() const { return m_edtTrazi; }
    QTreeWidget *tree() const { return m_tree; }
    TPgTable *hours() const { return m_dsCas.get(); }
    TPgTable *allowances() const { return m_dsDod.get(); }
    TDsBrowse *hourGrid() const { return m_brwCas; }
    TDsBrowse *allowanceGrid() const { return m_brwDod; }
    gui::TEditNumber *priceField() const { return m_edtCena; }
    gui::TEditNumber *average3Field() const { return m_edtPrsNtd; }
    gui::TEditNumber *average12Field() const { return m_edtProsek; }
    // The text of a panel value or total by its member name (InfSifra ... InfIsp).
    QString shown(const char *member) const;
    // Which the photo area shows: the stored photo or the node's icon.
    bool showsPhoto() const;

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void buildTree();
    void buildPanel();
    void buildLists();
    void buildTotals();
    void addEmployees(QTreeWidgetItem *parent, const QString &query, const QString &group);
    QTreeWidgetItem *groupNode(QTreeWidgetItem *parent, const QString &caption);
    void showPhoto(const QString &code, int icon);
    void setInfo(const char *member, const QString &text);
    // Re-reads the lists (the hour list unless `hoursAsHeld`) and shows footers and totals.
    void totals(bool hoursAsHeld, bool footerCaptions);
    bool hasEmployee() const;
    QString own(QStringView name) const;
    double ownNumber(QStringView name) const;
    // The employee's month as bound parameters: the first `count` of firm, year, month, employee
    // and model.
    QStringList keys(int count = 5) const;
    // A dialog's list of the line kinds the model offers (hourOffer, allowanceOffer).
    Value lineOffer(const QStringList &lines) const;

    QString m_firm;
    Value m_inpParam, m_ownParam;
    gui::TEditString *m_edtTrazi = nullptr;
    QTreeWidget *m_tree = nullptr;
    QStackedWidget *m_infFoto = nullptr;
    QLabel *m_fotoIcon = nullptr;
    radnici::PhotoArea *m_foto = nullptr;
    gui::TEditNumber *m_edtCena = nullptr, *m_edtPrsNtd = nullptr, *m_edtProsek = nullptr;
    Value m_qryCas, m_qryDod;
    std::shared_ptr<TPgTable> m_dsCas, m_dsDod;
    TDsBrowse *m_brwCas = nullptr, *m_brwDod = nullptr;
    QLabel *m_infUku = nullptr, *m_infObu = nullptr, *m_infIsp = nullptr;
    bool m_created = false;
};

} // namespace zpv::zarade
