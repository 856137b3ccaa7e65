#pragma once

#include "modules/bezbednost/rightslist.h"

namespace zpv::bezbednost {

// The firm rights of a group: every firm with the group's right on it; the unit and numbered
// place rights of the current firm open from here.
class BEZBEDNOST_EXPORT TBezbKli final : public RightsList
{
    Q_OBJECT

public:
    TBezbKli(QWidget *owner, const Value &group);

    void onFormLoad();
    void oj();
    void mBroj();

protected:
    PolicyScope scope() const override;

private:
    QString m_naziv;
};

// The organisational-unit rights of a group within one firm.
class BEZBEDNOST_EXPORT TBezbKliOj final : public RightsList
{
    Q_OBJECT

public:
    TBezbKliOj(QWidget *owner, QPoint lowerLeft, const QString &grupa, const QString &grpNaziv,
               const QString &klijent, const QString &kliNaziv);

protected:
    PolicyScope scope() const override;

private:
    QString m_klijent;
};

} // namespace zpv::bezbednost
