#pragma once

#include "modules/normativ/normativ_export.h"

#include "gui/tdialog.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TEditString;
}
} // namespace zpv

namespace zpv::normativ {

// The norms of the firm's objects: the object tree, the products of the chosen object and
// the norm lines of the marked product, each valued at its component's stock price.
class NORMATIV_EXPORT TNorma final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TNorma(QWidget *owner = nullptr, QPoint lowerLeft = {291, 70}, QSize outer = {800, 600});
    ~TNorma() override;

    void create();
    void onFormLoad();
    void objOdaberi(QTreeWidgetItem *item);
    void artOdaberi();
    bool trazi();
    void normKey(int key);
    void normAdd();
    void normUpd();
    void normDel();
    void normDelAll();
    void normPrn();
    void normPrnAll();

    QTreeWidget *tree() const { return m_treeObj; }
    QCheckBox *normirani() const { return m_chkNormativ; }
    gui::TEditString *searchField() const { return m_edtSearch; }
    TPgTable *products() const { return m_dsArt.get(); }
    TPgTable *lines() const { return m_dsNorm.get(); }
    TDsBrowse *productGrid() const { return m_brwArt; }
    TDsBrowse *lineGrid() const { return m_brwNorm; }
    QLabel *objectInfo() const { return m_infObjekat; }
    QLabel *productInfo() const { return m_infArtikal; }
    // The total of the lines on screen, as the footer shows it.
    double total() const { return m_total; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void suma();
    void setProductMark(bool on);
    void print(const QString &sifra);
    QString objectCode() const;

    Value m_tmb;
    Value m_qryArt, m_qryNorm;
    std::shared_ptr<TPgTable> m_dsArt, m_dsNorm;
    QTreeWidget *m_treeObj = nullptr;
    QPushButton *m_btnOdaberi = nullptr;
    QLabel *m_infObjekat = nullptr, *m_infArtikal = nullptr;
    QCheckBox *m_chkNormativ = nullptr;
    gui::TEditString *m_edtSearch = nullptr;
    TDsBrowse *m_brwArt = nullptr, *m_brwNorm = nullptr;
    double m_total = 0;
    bool m_created = false;
};

} // namespace zpv::normativ
