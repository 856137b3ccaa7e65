-- The stock core of the goods module: the cash registers' receipts, the stock card's movements,
-- the stock list's view, and the norm documents with their links to items in objects.

-- Receipts of the shops' cash registers, written outside the program (a register's export);
-- the program only reads them. Year tables, as the documents they end in.
select funkcije.ddl_sve_godine($ddl$
create table if not exists @SHEMA.kasa_dok (
    kid       char(3) not null,
    dokid     char(12) not null,
    broj      text,
    magacin   char(3),
    objekat   char(3),
    kasir     char(2),
    vd        char(3) default '255',
    tip       char(1) default 'S',
    stt_fp    bool default true,
    stt       bool default true,
    datum     timestamp not null default now(),
    iznos     numeric(15,2) not null default 0,
    pl_cek    numeric(15,2) not null default 0,
    pl_kre    numeric(15,2) not null default 0,
    pl_ost    numeric(15,2) not null default 0,
    partner   char(5),
    pl_got    numeric(15,2) default 0,
    reon      numeric,
    rob_dokid char(12),
    primary key (kid, dokid)
);
create index if not exists kasa_dok_dan on @SHEMA.kasa_dok (kid, magacin, datum);

-- No foreign key to kasa_dok: the promotions' sample receipt has lines without a header.
create table if not exists @SHEMA.kasa_stav (
    kid       char(3) not null,
    dokid     char(12) not null,
    dokstav   int not null,
    sifra     char(6),
    tarifa    int,
    stopa     numeric default 0,
    kol       numeric(15,3) not null default 0,
    cena      numeric(15,2) not null default 0,
    iznos     numeric(15,2) not null default 0,
    ncena     numeric default 0,
    ruc       numeric default 0,
    porez     numeric default 0,
    magacin   char(3),
    datum     date,
    pop_uslov text not null default '',
    oid       bigint not null default nextval('public.oid_seq') unique,
    primary key (kid, dokid, dokstav)
);
create index if not exists kasa_stav_artikal on @SHEMA.kasa_stav (kid, sifra);
$ddl$);

select zastita.pravilo_firme('@SHEMA.' || t, 'kid') from unnest(array['kasa_dok', 'kasa_stav']) t;

-- One row per stock movement of an item in an object, in card order (date, document, line),
-- with the running quantity and value the card shows. Quantities count in every status (the
-- booked part of `lager` is the "K" rows, the unbooked the others); values only for documents
-- in "N" and "K", as the stock's value does: at cost, in a retail object at the selling price,
-- there with the posted price changes ("N" rows, no quantity).
select funkcije.ddl_sve_godine($ddl$
create or replace view @SHEMA.vw_robno_kartica with (security_invoker = true) as
select x.kid, x.magacin, x.sifra, x.s, x.datum, x.vd, x.broj, x.dokid, x.tip, x.naziv,
       x.ulaz, x.izlaz,
       sum(x.ulaz - x.izlaz) over w as stanje,
       x.nivelacija, x.nabavna, x.rabprc, x.marprc, x.cena, x.dug, x.pot,
       sum(x.dug - x.pot) over w as saldo
from (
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
    where c.objekat is not null and c.sifra is not null
) x
window w as (partition by x.kid, x.magacin, x.sifra order by x.datum, x.dokid, x.dokstav
             rows unbounded preceding)
order by x.kid, x.magacin, x.sifra, x.datum, x.dokid, x.dokstav;

-- The receipt lines of an item with their receipt's header: time, register, cashier, type,
-- total and how it was paid (cash is what cheque, card and other leave of the total).
create or replace view @SHEMA.vw_kasa_kartica with (security_invoker = true) as
select s.kid, d.magacin, s.sifra, d.datum::date as datum, d.dokid, d.broj, d.datum as vreme,
       d.objekat as kasa, coalesce(btrim(k.username), d.kasir)::char(20) as kasir, d.tip as t,
       s.kol, s.cena, s.iznos, d.iznos as dizn,
       d.iznos - (d.pl_cek + d.pl_kre + d.pl_ost) as dgot, d.pl_cek as dcek, d.pl_kre as dkar,
       d.pl_ost as dost
from @SHEMA.kasa_stav s
join @SHEMA.kasa_dok d on d.kid = s.kid and d.dokid = s.dokid
left join root.korisnik k on k.sifra = d.kasir
order by d.datum, d.dokid, s.dokstav;

-- The stock of every item of an object's catalogue in the object (items without a stock row
-- read zero), with the item's data and its per-object properties.
create or replace view @SHEMA.vw_lager with (security_invoker = true) as
select m.klijent as kli_sifra, m.sifra as kli_magacin,
       a.sifra as art_id, a.orgsifra as art_sifra, a.barkod as art_barkod, a.naziv as art_naziv,
       a.jm as art_jm, a.org_grp as art_grp, a.proizvodjac as art_proiz, a.tip as art_tip,
       a.tarifa as art_tarifa, a.status as art_stt,
       coalesce(l.stanje, 0) as lag_stanje, coalesce(l.knj_stanje, 0) as lag_knj_stanje,
       coalesce(l.rez_stanje, 0) as lag_rez_stanje, coalesce(l.cena, 0) as lag_cena,
       coalesce(c.trzisna, l.cena, 0) as lag_trzisna, coalesce(c.planska, 0) as lag_planska,
       'RSD'::char(3) as lag_csd, coalesce(l.cena, 0) as lag_csd_cena,
       coalesce(l.nabavna, 0) as lag_nabavna, coalesce(l.alarm, 0) as lag_alarm,
       coalesce(l.knj_ulaz, 0) as lag_knj_ulaz, coalesce(l.rez_ulaz, 0) as lag_rez_ulaz,
       coalesce(l.knj_izlaz, 0) as lag_knj_izlaz, coalesce(l.rez_izlaz, 0) as lag_rez_izlaz,
       coalesce(l.stt_ulaz, false) as lag_stt_ulaz, coalesce(l.stt_izlaz, false) as lag_stt_izlaz,
       coalesce(l.stt, false) as lag_stt,
       coalesce(l.nabavna, 0) as rob_znabavna,
       case when coalesce(l.nabavna, 0) > 0
            then round(((case when m.vrsta = '1' then coalesce(l.cena, 0) * 100 / (100 + coalesce(t.stopa, 0))
                              else coalesce(l.cena, 0) end) - l.nabavna) * 100 / l.nabavna, 4)
            else 0 end as rob_zmarprc
from root.magacini m
join root.artikli a on a.maska = m.maska
left join @SHEMA.lager l on l.kid = m.klijent and l.magacin = m.sifra and l.sifra = a.sifra
left join root.tarife t on t.sifra = a.tarifa
left join lateral (select p.trzisna, p.planska from @SHEMA.cpromet p
                   where p.kid = m.klijent and p.objekat = m.sifra and p.sifra = a.sifra
                     and p.entitet = 'M' and p.stt = 'K'
                   order by p.owner_stamp desc, p.oid desc limit 1) c on true;
$ddl$);

-- A year opened later copies its views without their options; they must read with the
-- caller's rights (the firm policies), so every view of a year schema is set so again.
create function zastita.pogledi_pozivaoca()
returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    v record;
begin
    for v in select c.oid::regclass as pogled from pg_catalog.pg_class c
             join pg_catalog.pg_namespace n on n.oid = c.relnamespace
             where c.relkind = 'v' and n.nspname ~ '^posl[0-9]*$' loop
        execute pg_catalog.format('alter view %s set (security_invoker = true)', v.pogled);
    end loop;
    return null;
end;
$$;
revoke all on function zastita.pogledi_pozivaoca() from public;
create trigger zastita_pogledi after insert on public.godina
    for each statement execute function zastita.pogledi_pozivaoca();

-- Norm documents of a catalogue and their links to an item in an object of a firm; a norm is
-- linked once per object of the catalogue (a link without an object counts as one object).
create table root.normativ_dok (
    dokid char(12) not null primary key,
    broj  char(6),
    datum date default current_date,
    opis  text,
    maska char(6),
    oid   bigint not null default nextval('public.oid_seq') unique
);
create index normativ_dok_maska on root.normativ_dok (maska, dokid);

create table root.normativ_link (
    kid          char(3) not null,
    magacin      char(3) not null,
    sifra        char(6) not null,
    norm_dokid   char(12) not null references root.normativ_dok (dokid)
                     on update cascade on delete cascade,
    norm_magacin char(3),
    status       bool default true,
    oid          bigint not null default nextval('public.oid_seq') unique
);
create unique index normativ_link_kljuc on root.normativ_link
    (kid, magacin, sifra, norm_dokid, norm_magacin) nulls not distinct;

select zastita.pravilo_firme('root.normativ_link', 'kid');
