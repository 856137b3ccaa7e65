-- The ledger and VAT orders of two posted documents of the first firm (a goods receipt and an
-- invoice), and the history of the VAT rates: 18 % and 8 % until the general and the reduced
-- rate rose.

insert into root.tarife_stope (tarifa, datum, stopa)
select t.sifra, h.datum, h.stopa
from (values (0, date '1900-01-01', 0), (1, date '1900-01-01', 18), (1, date '2012-10-01', 20),
             (2, date '1900-01-01', 8), (2, date '2014-01-01', 10)) h (tarifa, datum, stopa)
join root.tarife t on t.sifra = h.tarifa
on conflict (tarifa, datum) do update set stopa = excluded.stopa;

insert into posl2025.gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra,
                              rac_broj, rac_datum, rac_valuta, dug, pot, stt)
select d.kid, d.dokid, r.n, d.datum, d.vd, d.vid, d.oj, r.konto, r.entitet,
       case r.entitet when 'P' then d.sifra when 'M' then d.objekat else '' end,
       d.rac_broj, d.rac_datum, d.rac_valuta, r.dug, r.pot, d.stt
from (values
    ('001100000001', 1, '13200', 'M', 250122.50, 0),
    ('001100000001', 2, '27000', 'N', 47192.50, 0),
    ('001100000001', 3, '27100', 'N', 1416.00, 0),
    ('001100000001', 4, '43500', 'P', 0, 298731.00),
    ('001200000001', 1, '20400', 'P', 69015.00, 0),
    ('001200000001', 2, '60400', 'N', 0, 58250.00),
    ('001200000001', 3, '47000', 'N', 0, 9880.00),
    ('001200000001', 4, '47100', 'N', 0, 885.00)) r (dokid, n, konto, entitet, dug, pot)
join posl2025.dokument d on d.kid = '001' and d.dokid = r.dokid
where not exists (select 1 from posl2025.gknjiga g where g.kid = d.kid and g.dokid = d.dokid);

insert into posl2025.pdvnalog (kid, dokid, oj, mbroj, objekat, datum, rac_datum, rac_broj, entitet,
                               sifra, vd, vid, tip, zona, obveznik, vrsta, osnov, tarifa, stopa,
                               konto, osnovica, porez, priznat, stt)
select d.kid, d.dokid, d.oj, v.mbroj, d.objekat, d.datum, d.rac_datum, d.rac_broj, d.entitet,
       d.sifra, d.vd, d.vid, v.tip, coalesce(d.dok_zona, '0'), coalesce(d.dok_obv, 'D'), v.vrsta,
       v.osnov, r.tarifa, t.stopa, r.konto, r.osnovica, r.porez, r.porez, d.stt
from (values
    ('001100000001', 1, '27000', 235962.50, 47192.50),
    ('001100000001', 2, '27100', 14160.00, 1416.00),
    ('001200000001', 1, '47000', 49400.00, 9880.00),
    ('001200000001', 2, '47100', 8850.00, 885.00)) r (dokid, tarifa, konto, osnovica, porez)
join posl2025.dokument d on d.kid = '001' and d.dokid = r.dokid
join root.vd_vid v on v.sifra = d.vd and v.vid = d.vid
join root.tarife t on t.sifra = r.tarifa
where not exists (select 1 from posl2025.pdvnalog p where p.kid = d.kid and p.dokid = d.dokid);
