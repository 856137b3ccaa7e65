#pragma once

#include "modules/bezbednost/rightslist.h"

namespace zpv::bezbednost {

// The firm rights of a group: every firm with the group's right on it; the unit and numbered
// place rights of the current firm open from here.
class BEZBEDNOST_EXPORT TBezbKli final : public RightsList
{
    Q_OBJECT

public:
    // Made by name: InpParam (the group record: Sifra, Naziv) is filled before create().
    explicit TBezbKli(QWidget *owner);
    TBezbKli(QWidget *owner, const Value &group);

    void create() override;
    void onFormLoad();
    void oj();
    void mBroj();

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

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
    // Made by name: InpParam (Grupa, GrpNaziv, Klijent, KliNaziv) is filled before create().
    explicit TBezbKliOj(QWidget *owner);
    TBezbKliOj(QWidget *owner, QPoint lowerLeft, const QString &grupa, const QString &grpNaziv,
               const QString &klijent, const QString &kliNaziv);

    void create() override;
    void onFormLoad();

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    PolicyScope scope() const override;

private:
    QString m_klijent;
};

} // namespace zpv::bezbednost
