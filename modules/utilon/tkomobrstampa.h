#pragma once

#include "modules/utilon/utilon_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace zpv {
class TDsListBox;
}

namespace zpv::utilon {

// "Fizička/Pravna lica - Štampa mesečnih obračuna": the month's bills of a numbering place in
// a tree of places, streets and customers; the bills under the chosen entry go to the report
// dialog.
class UTILON_EXPORT TKomObrStampa : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TKomObrStampa(QWidget *owner = nullptr, QPoint pos = {283, 131}, QSize size = {640, 480});
    ~TKomObrStampa() override;

    void create();
    void onFormLoad();
    void odaberiMb();
    void odaberiMesec();
    // The firm, place, kind and month of the bills (sql::racuni's $1 to $4).
    QStringList racuniParams(const Value &mesec) const;
    void addUlice(QTreeWidgetItem *root, const Value &mesec, const QString &mesto, const QString &naziv);
    void addKomitent(QTreeWidgetItem *mesto, const Value &mesec, const QString &sifraMesta,
                     const QString &ulica, const QString &naziv);
    void odaberiMesto(QTreeWidgetItem *item);
    void stampa();
    // The bill numbers the tree's current entry stands for, quoted and joined by commas.
    QString lista();

    QString vd() const { return m_vd; }
    void setVd(const QString &vd) { m_vd = vd; }
    QTreeWidget *treeLista() const { return m_tree; }
    TDsListBox *lstMb() const { return m_lstMb; }
    TDsListBox *lstMesec() const { return m_lstMesec; }
    QLabel *lblMesto() const { return m_lblMesto; }
    QLabel *lblUlica() const { return m_lblUlica; }
    QLabel *lblKomitent() const { return m_lblKomitent; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    static const DynTable<TKomObrStampa> &names();

    QString m_klijent; // the firm the window was opened for
    QString m_vd = QStringLiteral("*");
    QTreeWidget *m_tree = nullptr;
    TDsListBox *m_lstMb = nullptr;
    TDsListBox *m_lstMesec = nullptr;
    QLabel *m_lblMesto = nullptr;
    QLabel *m_lblUlica = nullptr;
    QLabel *m_lblKomitent = nullptr;
};

} // namespace zpv::utilon
