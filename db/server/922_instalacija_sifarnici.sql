-- What a new installation needs before its first firm can post: the VAT tariffs with the
-- rates in force and their history, and the accounts the installed kinds and the posting
-- model post to that the chart lacked. A demo database has these from its own files (the
-- tariffs under the same codes), so the tariffs go only to an installation.

insert into root.tarife (sifra, naziv, stopa, obveznik)
select t.sifra, t.naziv, t.stopa, t.obveznik
from (values (0, 'Oslobođeno PDV', 0, 'D'),
             (1, 'Opšta stopa', 20, 'D'),
             (2, 'Posebna stopa', 10, 'D'),
             (3, 'PDV nadoknada', 8, 'N')) t (sifra, naziv, stopa, obveznik)
where current_setting('zpvdb.demo', true) is distinct from 'true'
on conflict (sifra) do nothing;

-- The general rate was 18 % until 30.09.2012, the reduced one 8 % until 31.12.2013: an invoice
-- of those days takes its own rate.
insert into root.tarife_stope (tarifa, datum, stopa)
select t.sifra, h.datum, h.stopa
from (values (1, date '1900-01-01', 18), (1, date '2012-10-01', 20),
             (2, date '1900-01-01', 8), (2, date '2014-01-01', 10)) h (tarifa, datum, stopa)
join root.tarife t on t.sifra = h.tarifa
where current_setting('zpvdb.demo', true) is distinct from 'true'
on conflict (tarifa, datum) do update set stopa = excluded.stopa;

insert into root.ravnik (sifra, naziv, tip, entitet) values
    ('13090', 'Obračun nabavke robe - zavisni troškovi', 'D', 'N'),
    ('13290', 'Razlika u ceni robe u magacinu', 'P', 'M'),
    ('13470', 'Ukalkulisani PDV u prometu robe na malo', 'P', 'M'),
    ('13490', 'Razlika u ceni robe u prometu na malo', 'P', 'M'),
    ('15000', 'Plaćeni avansi za zalihe i usluge u zemlji', 'D', 'P'),
    ('30900', 'Ostali osnovni kapital', 'P', 'N'),
    ('43000', 'Primljeni avansi, depoziti i kaucije', 'P', 'P'),
    ('53900', 'Troškovi ostalih usluga', 'D', 'N')
on conflict (sifra) do nothing;
