#include "modules/otkup/otkupracun.h"

#include "platform/moneyround.h"

#include <QString>

namespace zpv::otkup {

Obracun rekalk(double cena, double bruto, const std::array<AmbRed, 3> &amb, double stopa)
{
    Obracun o;
    for (size_t k = 0; k < amb.size(); ++k) {
        o.tare[k] = amb[k].koristi && amb[k].kolicina < 0 ? amb[k].kolicina * amb[k].masa : 0;
        o.tara += o.tare[k];
    }
    o.neto = bruto + o.tara;
    o.vrednost = o.neto * cena * 100 / (100 + stopa);
    o.porez = o.vrednost * stopa / 100;
    o.iznos = o.neto * cena;
    return o;
}

Stavka stavka(const Obracun &o, double cena, const QString &vid, double prodajna, double stopa)
{
    Stavka s;
    // The farmer is owed the list's amount to the cent: the stock takes what that amount leaves
    // after the compensation, which the server works out per line at its rate and keeps with
    // the line (a six-decimal unit cost gives it only under 10,000 units).
    const double kol = roundMoney(o.neto, 3);
    const double dCena = roundMoney(cena, 6);
    const double stopaNad = o.vrednost != 0 ? roundMoney(100 * o.porez / o.vrednost, 2) : 0;
    const double iznos = roundMoney(kol * dCena, 2);
    const double nadoknada = roundMoney(kol * dCena * stopaNad / (100 + stopaNad), 2);
    s.nCena = kol != 0 ? roundMoney((iznos - nadoknada) / kol, 6) : 0;
    s.prenet = o.neto != 0 ? roundMoney(o.porez / o.neto, 6) : 0;
    s.dCena = roundMoney(cena, 6);
    s.pCena = roundMoney(vid == u"3" ? s.nCena : prodajna, 2);
    s.porez = vid == u"1" && 100 + stopa != 0 ? roundMoney(s.pCena * stopa / (100 + stopa), 6) : 0;
    s.osnovica = roundMoney(s.pCena - s.porez, 6);
    s.marIzn = roundMoney(s.osnovica - s.nCena, 6);
    s.marPrc = s.nCena != 0 ? roundMoney(s.marIzn * 100 / s.nCena, 3) : 0;
    return s;
}

} // namespace zpv::otkup
