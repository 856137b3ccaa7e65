#include "modules/komitenti/komitentisql.h"

namespace zpv::komitenti::sql {

const QStringList types = {
    u"select sifra||' '||naziv as naziv, sifra"_qs,
    u"from komitenti_tip"_qs,
    u"where klijent=$KLIJENT"_qs,
    u"order by sifra;"_qs,
};

const QStringList places = {
    u"select m.naziv||' - '||m.sifra||' <'||o.naziv||'>' as naziv, m.sifra, m.opstina, m.drzava, m.postbroj"_qs,
    u"from adr_mesta m"_qs,
    u"left outer join adr_opstine o on o.drzava=m.drzava and o.sifra=m.opstina"_qs,
    u"where m.drzava='688'"_qs,
    u"order by oem2ansi(m.naziv);"_qs,
};

const QStringList postalNumbers = {
    u"select naziv||' - '||sifra as naziv, sifra"_qs,
    u"from adr_poste"_qs,
    u"where drzava='688'"_qs,
    u"order by oem2ansi(naziv);"_qs,
};

const QStringList streets = {
    u"select naziv||' '||sifra as naziv, sifra"_qs,
    u"from adr_ulice"_qs,
    u"where drzava='688' and mesto=$MESTO"_qs,
    u"order by oem2ansi(naziv);"_qs,
};

const QStringList billingObjects = {
    u"select sifra||' '||naziv as naziv, sifra"_qs,
    u"from mbroj($KLIJENT)"_qs,
    u"where tip='M' and vid='8'"_qs,
    u"order by sifra"_qs,
};

// A delivery place as the user knows it: object, post, place, street and number.
const QStringList deliveryPlaces = {
    u"select (f.mbroj||' '||coalesce(btrim(g.naziv),'')||' '||coalesce(f.ptt_broj,'')||' '"
    u"||coalesce(m.naziv,'Bez mesta')||', '||coalesce(u.naziv,'Bez ulice')||' '"
    u"||coalesce(btrim(f.broj),'')||'/'||coalesce(btrim(f.stan),''))::char(100) as naziv,"
    u" f.sifra, f.mbroj"_qs,
    u"from (select *"_qs,
    u"from komitenti_fakture"_qs,
    u"where klijent=$KLIJENT and komitent=$KOMITENT) f"_qs,
    u"left outer join magacini  g on g.klijent=f.klijent and g.sifra=f.mbroj"_qs,
    u"left outer join adr_mesta m on m.drzava=f.drzava and m.sifra=f.mesto"_qs,
    u"left outer join adr_ulice u on u.drzava=f.drzava and u.mesto=f.mesto and u.sifra=f.ulica"_qs,
    u"order by f.sifra;"_qs,
};

const QStringList designations = {
    u"select naziv||' - '||sifra as naziv, sifra"_qs,
    u"from komitenti_obelezje"_qs,
    u"where klijent=$KLIJENT"_qs,
    u"order by sifra;"_qs,
};

const QStringList items = {
    u"select naziv||' '||orgsifra as naziv, sifra"_qs,
    u"from artikli"_qs,
    u"where maska=$MASKA and tip=$TIP"_qs,
    u"order by orgsifra;"_qs,
};

const QStringList currencies = {
    u"select sifra||' '||naziv as naziv, sifra from valute where status=true order by sifra;"_qs,
};

const QStringList banks = {
    u"select sifra||' '||naziv as naziv, sifra from banke order by sifra;"_qs,
};

const QString customerRow = u"select * from komitenti where klijent=$KLIJENT and sifra=$SIFRA;"_qs;

const QString customerType = u"select tip from komitenti where klijent=$KLIJENT and sifra=$SIFRA"_qs;

// A customer's account is owned by firm ':' customer: customer codes repeat across firms.
const QString accountRow =
    u"select * from tekuci where entitet='K' and id=$ID and sifra=$SIFRA and tip='0';"_qs;

// One posting model row per zone may exist; the first zone's account is proposed.
const QString defaultCreditAccount =
    u"select konto from ktomodel where entitet='K' and tip=(select tip from komitenti"
    u" where klijent=$KLIJENT and sifra=$SIFRA) and vrsta='R' order by zona limit 1;"_qs;

const QString deliveryPlaceRow = u"select * from komitenti_fakture where klijent=$KLIJENT"
                                 u" and komitent=$KOMITENT and sifra=$SIFRA;"_qs;

const QString locationRow = u"select * from komitenti_objekti where klijent=$KLIJENT"
                            u" and komitent=$KOMITENT and sifra=$SIFRA;"_qs;

const QString serviceRow = u"select * from komitenti_usluge where klijent=$KLIJENT"
                           u" and komitent=$KOMITENT and objekat=$OBJEKAT and broj=$BROJ;"_qs;

} // namespace zpv::komitenti::sql
