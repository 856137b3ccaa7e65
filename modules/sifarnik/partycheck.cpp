#include "modules/sifarnik/partycheck.h"

namespace zpv::sifarnik {

namespace {

bool allDigits(const QString &text, int length)
{
    if (text.size() != length)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString badNumber(const QString &what, const QString &number)
{
    return QStringLiteral("%1 %2 nije ispravan: kontrolna cifra se ne slaže.").arg(what, number);
}

} // namespace

bool pibValid(const QString &pib)
{
    if (!allDigits(pib, 9))
        return false;
    int rest = 10;
    for (int i = 0; i < 8; ++i) {
        int sum = (pib.at(i).digitValue() + rest) % 10;
        if (sum == 0)
            sum = 10;
        rest = (2 * sum) % 11;
    }
    return (11 - rest) % 10 == pib.at(8).digitValue();
}

bool jmbgValid(const QString &jmbg)
{
    if (!allDigits(jmbg, 13))
        return false;
    int sum = 0;
    for (int i = 0; i < 6; ++i)
        sum += (7 - i) * (jmbg.at(i).digitValue() + jmbg.at(i + 6).digitValue());
    int check = 11 - sum % 11;
    if (check > 9)
        check = 0;
    return check == jmbg.at(12).digitValue();
}

bool mbValid(const QString &mb)
{
    if (!allDigits(mb, 8))
        return false;
    static constexpr int weights[7] = {2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += weights[i] * mb.at(i).digitValue();
    int check = 11 - sum % 11;
    if (check > 9)
        check = 0;
    return check == mb.at(7).digitValue();
}

QString partyRefusal(const PartyEntry &entry, const QString &whose)
{
    if (entry.naziv.trimmed().isEmpty())
        return QStringLiteral("Naziv %1 nije zadat.").arg(whose);
    if (entry.pdvZona.trimmed() == u"3")
        return {};
    const QString tip = entry.tip.trimmed();
    const bool person = tip == u"F" || tip == u"R";
    const QString pib = entry.pib.trimmed();
    if (!(entry.correcting && pib == entry.storedPib.trimmed())) {
        if (pib.isEmpty() && !person)
            return QStringLiteral("Pib %1 nije zadat.").arg(whose);
        if (!pib.isEmpty() && !pibValid(pib) && !(person && jmbgValid(pib)))
            return badNumber(QStringLiteral("Pib"), pib);
    }
    const QString mb = entry.mb.trimmed();
    if (!(entry.correcting && mb == entry.storedMb.trimmed()) && !mb.isEmpty() && !mbValid(mb) &&
        !(person && jmbgValid(mb)))
        return badNumber(QStringLiteral("Matični broj"), mb);
    return {};
}

} // namespace zpv::sifarnik
