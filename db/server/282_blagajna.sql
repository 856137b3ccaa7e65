-- The numbering places answer their address and place too (the collection places' chooser
-- hands them on with the place). The firm's and its units' and objects' own; cash desks and
-- current accounts have none. The view of the places' rights is made again over the function.
drop view root.view_korisnik_mbroj;
drop function funkcije.mbroj(text);

create function funkcije.mbroj(p_klijent text)
returns table (ord int, tip char(1), vid char(1), oj char(3), sifra char(3), naziv text,
               klijent char(3), maska char(6), adresa text, mesto text)
language sql stable as $$
    select 1, 'F'::char(1), '0'::char(1), '000'::char(3), '000'::char(3),
           btrim(k.naziv)::text, k.sifra, ''::char(6), coalesce(btrim(k.adresa), ''), coalesce(btrim(k.mesto), '')
    from root.klijenti k where k.sifra = p_klijent
    union all
    select 2, 'O', '0', o.sifra, o.sifra, btrim(o.naziv)::text, o.id::char(3), ''::char(6),
           coalesce(btrim(o.adresa), ''), coalesce(btrim(o.mesto), '')
    from root.oj o where o.entitet = 'I' and o.id = p_klijent and coalesce(o.status, true)
    union all
    select 3, 'M', coalesce(m.vrsta, '0'), coalesce(nullif(m.oj, ''), '000'), m.sifra,
           btrim(m.naziv)::text, m.klijent, coalesce(m.maska, ''), coalesce(btrim(m.adresa), ''),
           coalesce(btrim(m.mesto), '')
    from root.magacini m
    where m.klijent = p_klijent and coalesce(m.vrsta, '0') <> '9' and coalesce(m.status, true)
    union all
    select case when t.tip = '1' then 5 else 4 end, case when t.tip = '1' then 'L' else 'T' end::char(1),
           case when t.tip = '1' then '9' else '0' end::char(1),
           coalesce(nullif(t.oj, ''), '000'), t.sifra,
           coalesce(nullif(btrim(t.naziv), ''), btrim(t.rn_banka) || '-' || btrim(t.rn_racun)
                    || '-' || btrim(t.rn_kb))::text,
           t.id::char(3), ''::char(6), '', ''
    from root.tekuci t
    where t.entitet = 'I' and t.id = p_klijent and coalesce(t.status, true);
$$;

create view root.view_korisnik_mbroj as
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
alter view root.view_korisnik_mbroj set (security_invoker = true);
