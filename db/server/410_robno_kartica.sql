-- The stock card's movements without the running sums: the card's totals and its rows read
-- them without ordering the item's whole year twice (the running sums need the card order, a
-- total does not). The card view reads the same rows, so both agree by construction.
select funkcije.ddl_sve_godine($ddl$
create or replace view @SHEMA.vw_robno_promet with (security_invoker = true) as
select r.kid, r.magacin, r.sifra, coalesce(r.stt, d.stt)::char(1) as s, d.datum, d.vd,
       d.broj, r.dokid, r.dokstav,
       (case when r.ulaz <> 0 then 'U' when r.izlaz <> 0 then 'I' else '*' end)::char(1) as tip,
       v.naziv, r.ulaz, r.izlaz, 0::numeric as nivelacija,
       (r.ncena - r.rabizn)::numeric(15,2) as nabavna, r.rabprc, r.marprc, r.pcena as cena,
       case when coalesce(r.stt, d.stt) not in ('N', 'K') then 0
            when m.vrsta = '1' then round(r.ulaz * r.pcena, 2)
            else round(r.ulaz * r.lager_cena, 2) end as dug,
       case when coalesce(r.stt, d.stt) not in ('N', 'K') then 0
            when m.vrsta = '1' then round(r.izlaz * r.pcena, 2)
            else round(r.izlaz * r.lager_cena, 2) end as pot
from @SHEMA.rpromet r
join @SHEMA.dokument d on d.kid = r.kid and d.dokid = r.dokid
left join root.vd v on v.sifra = d.vd
left join root.magacini m on m.klijent = r.kid and m.sifra = r.magacin
where r.magacin is not null and r.sifra is not null
union all
select c.kid, c.objekat, c.sifra, coalesce(c.stt, d.stt)::char(1), d.datum, d.vd, d.broj,
       c.dokid, c.dokstav, 'N'::char(1), v.naziv, 0::numeric, 0::numeric, cs.iznos,
       0::numeric(15,2), c.rabat, 0::numeric, c.trzisna,
       case when m.vrsta = '1' and d.stt in ('N', 'K') then cs.iznos else 0 end, 0::numeric
from @SHEMA.cpromet c
join @SHEMA.cpromet_stanje cs on cs.kid = c.kid and cs.dokid = c.dokid and cs.dokstav = c.dokstav
join @SHEMA.dokument d on d.kid = c.kid and d.dokid = c.dokid
left join root.vd v on v.sifra = d.vd
left join root.magacini m on m.klijent = c.kid and m.sifra = c.objekat
where c.objekat is not null and c.sifra is not null;

-- Made again rather than replaced: a year opened later copies views in the order they were
-- made, and this one now reads the view above.
drop view if exists @SHEMA.vw_robno_kartica;
create view @SHEMA.vw_robno_kartica with (security_invoker = true) as
select x.kid, x.magacin, x.sifra, x.s, x.datum, x.vd, x.broj, x.dokid, x.tip, x.naziv,
       x.ulaz, x.izlaz,
       sum(x.ulaz - x.izlaz) over w as stanje,
       x.nivelacija, x.nabavna, x.rabprc, x.marprc, x.cena, x.dug, x.pot,
       sum(x.dug - x.pot) over w as saldo
from @SHEMA.vw_robno_promet x
window w as (partition by x.kid, x.magacin, x.sifra order by x.datum, x.dokid, x.dokstav
             rows unbounded preceding)
order by x.kid, x.magacin, x.sifra, x.datum, x.dokid, x.dokstav;
$ddl$);
