#pragma once

#include "modules/otkup/otkup_export.h"

#include <QString>

#include <array>

namespace zpv::otkup {

// One packaging row of a list: used (ticked), the mass of one piece, the pieces (below zero:
// brought back by the farmer).
struct AmbRed
{
    bool koristi = false;
    double masa = 0;
    double kolicina = 0;
};

// What the purchase tab shows while it is typed in, unrounded: the tare of each packaging row
// (only returned packaging stands on the scale), the net mass and the values. The price
// includes the compensation: iznos = neto x cena, vrednost + porez = iznos.
struct Obracun
{
    std::array<double, 3> tare{};
    double tara = 0;
    double neto = 0;
    double vrednost = 0;
    double porez = 0;
    double iznos = 0;
};
OTKUP_EXPORT Obracun rekalk(double cena, double bruto, const std::array<AmbRed, 3> &amb, double stopa);

// The prices of the product line, each from the rounded ones before it.
struct Stavka
{
    double nCena = 0;
    double prenet = 0;
    double dCena = 0;
    double pCena = 0;
    double porez = 0;
    double osnovica = 0;
    double marIzn = 0;
    double marPrc = 0;
};
// `vid` is the object's kind ("1" retail, "2" wholesale, "3" raw material); `prodajna` the
// product's selling price at the object, `stopa` its tariff's rate.
OTKUP_EXPORT Stavka stavka(const Obracun &o, double cena, const QString &vid, double prodajna, double stopa);

} // namespace zpv::otkup
