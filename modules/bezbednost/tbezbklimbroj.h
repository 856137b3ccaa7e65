#pragma once

#include "modules/bezbednost/rightslist.h"

class QCheckBox;
class QPushButton;

namespace zpv {
class TDsListBox;
}

namespace zpv::bezbednost {

// The numbered-place rights of a group within one firm, narrowed by unit, type, kind and the
// group's right.
class BEZBEDNOST_EXPORT TBezbKliMBroj final : public RightsList
{
    Q_OBJECT

public:
    // Made by name: InpParam (Grupa, GrpNaziv, Klijent, KliNaziv) is filled before create().
    explicit TBezbKliMBroj(QWidget *owner);
    TBezbKliMBroj(QWidget *owner, QPoint lowerLeft, const QString &grupa, const QString &grpNaziv,
                  const QString &klijent, const QString &kliNaziv);

    void create() override;
    void onFormLoad();
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    void setOj();
    void setTip();
    void trazi();

    TDsListBox *unitList() const { return m_lstOj; }
    TDsListBox *typeList() const { return m_lstTip; }
    TDsListBox *kindList() const { return m_lstVid; }
    QCheckBox *rightFilter() const { return m_chkSet; }

protected:
    PolicyScope scope() const override;

private:
    TDsListBox *filterList(const QString &caption, const char *name, int x,
                           std::initializer_list<QStringView> query);
    int rightState() const;

    QString m_klijent;
    TDsListBox *m_lstOj;
    TDsListBox *m_lstTip;
    TDsListBox *m_lstVid;
    QCheckBox *m_chkSet;
    QPushButton *m_btnTrazi;
};

} // namespace zpv::bezbednost
