-- Numbered-place rights cover every place that numbers documents, as funkcije.mbroj lists them
-- for each firm (the firm itself, its units, objects, current accounts and cash desks); a row
-- keeps the row id of the place it stands for.
create or replace view root.view_korisnik_mbroj as
select m.klijent::char(3) as klijent, m.oj::char(3) as oj, m.tip::char(1) as tip,
       m.vid::char(1) as vid, m.sifra::char(3) as sifra, m.naziv,
       case m.tip
       when 'F' then k.oid
       when 'O' then (select o.oid from root.oj o
                      where o.entitet = 'I' and o.id = m.klijent and o.sifra = m.sifra)
       when 'M' then (select g.oid from root.magacini g
                      where g.klijent = m.klijent and g.sifra = m.sifra)
       else (select t.oid from root.tekuci t
             where t.entitet = 'I' and t.id = m.klijent and t.sifra = m.sifra)
       end as oid
from root.klijenti k
cross join lateral funkcije.mbroj(k.sifra) m;
