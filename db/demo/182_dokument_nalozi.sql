-- The history of the VAT rates: 18 % and 8 % until the general and the reduced rate rose.
-- The demo documents' ledger and VAT orders come from posting them.

insert into root.tarife_stope (tarifa, datum, stopa)
select t.sifra, h.datum, h.stopa
from (values (0, date '1900-01-01', 0), (1, date '1900-01-01', 18), (1, date '2012-10-01', 20),
             (2, date '1900-01-01', 8), (2, date '2014-01-01', 10)) h (tarifa, datum, stopa)
join root.tarife t on t.sifra = h.tarifa
on conflict (tarifa, datum) do update set stopa = excluded.stopa;
