-- Payroll of a firm month by month: the month header, each employee's calculation with its hour,
-- allowance and deduction lines, the time-sheet models' templates, the public holidays that are
-- no working days, the income-type codes, and the server functions that compute a month. The
-- rules the functions follow are written down in docs/PAYROLL.md.

create table root.zarade_praznici (
    datum date primary key,
    naziv text not null
);

create table root.zarade_prihodi (
    sifra char(3) primary key,
    naziv text
);

create table root.zarade_svp (
    sifra      char(3) primary key,
    naziv      text,
    vp         char(3),
    obracun    char(2),
    olaksica   char(2),
    beneficija char(1),
    oid        bigint not null default nextval('public.oid_seq') unique
);

create table root.klijenti_karnet_stav (
    klijent char(3) not null,
    karnet  char(3) not null,
    sifra   char(3) not null,
    naziv   text,
    tip     char(1) not null,
    vp      char(3),
    stopa   numeric not null default 100,
    izraz   text,
    primary key (klijent, karnet, sifra)
);

create table root.klijenti_karnet_dodatak (
    klijent char(3) not null,
    karnet  char(3) not null,
    sifra   char(3) not null,
    naziv   text,
    tip     char(1) not null,
    vp      char(3),
    stopa   numeric not null default 0,
    primary key (klijent, karnet, sifra)
);

create table root.karnet (
    klijent       char(3) not null,
    godina        char(4) not null check (godina ~ '^[0-9]{4}$'),
    mesec         char(2) not null check (mesec ~ '^(0[1-9]|1[0-2])$'),
    period_od     date,
    period_do     date,
    period_dana   int,
    period_rdana  int,
    period_rsati  int,
    cena_rada     numeric(15,2) not null default 0,
    min_cena_rada numeric(15,2) not null default 0,
    topli_obrok   numeric(15,4) not null default 0,
    regres        numeric(15,2) not null default 0,
    oid           bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, godina, mesec)
);

-- An employee's month goes with the month, and his lines with him: deleting a month header is
-- one statement that takes everything along (and the header's trigger checks the payouts).
create table root.karnet_dok (
    klijent           char(3) not null,
    godina            char(4) not null,
    mesec             char(2) not null,
    radnik            char(5) not null,
    ugovor            text,
    mod_karnet        char(3),
    mod_prihod        text,
    ugovor_od         date,
    ugovor_do         date,
    obracun_od        date,
    obracun_do        date,
    obracun_dana      int not null default 0,
    obracun_rdana     int not null default 0,
    obracun_rsati     int not null default 0,
    angazovanje       numeric(6,3) not null default 100,
    norma_dana        int not null default 0,
    norma_sati        int not null default 0,
    minuli_rad_godina int not null default 0,
    mod_koef_stopa    numeric not null default 1,
    sat_cena          numeric(15,6) not null default 0,
    sat_prosek        numeric(15,6) not null default 0,
    sat_prosek_ntd    numeric(15,6) not null default 0,
    mod_olaksica      char(2),
    mod_benef         char(1),
    tobrok            numeric(15,4) not null default 0,
    regres            numeric(15,4) not null default 0,
    oid               bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, godina, mesec, radnik),
    foreign key (klijent, godina, mesec) references root.karnet (klijent, godina, mesec)
        on delete cascade,
    foreign key (klijent, radnik) references root.radnici (klijent, sifra) on update cascade
);
create index karnet_dok_radnik on root.karnet_dok (klijent, radnik, godina, mesec);

create table root.karnet_dok_stav (
    klijent char(3) not null,
    godina  char(4) not null,
    mesec   char(2) not null,
    radnik  char(5) not null,
    sifra   char(3) not null,
    karnet  char(3),
    tip     char(1) not null default 'C',
    vp      char(3),
    casova  int not null default 0,
    cena    numeric(15,6) not null default 0,
    stopa   numeric not null default 100,
    iznos   numeric(15,2) not null default 0,
    oid     bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, godina, mesec, radnik, sifra, tip),
    foreign key (klijent, godina, mesec, radnik)
        references root.karnet_dok (klijent, godina, mesec, radnik) on delete cascade
);
create index karnet_dok_stav_radnik on root.karnet_dok_stav (klijent, radnik, godina, mesec);

create table root.karnet_dok_dodatak (
    klijent char(3) not null,
    godina  char(4) not null,
    mesec   char(2) not null,
    radnik  char(5) not null,
    sifra   char(3) not null,
    karnet  char(3),
    tip     char(1) not null,
    vp      char(3),
    kol     numeric(5,2) not null default 0,
    cena    numeric(15,4) not null default 0,
    iznos   numeric(15,2) not null default 0,
    oid     bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, godina, mesec, radnik, sifra, tip),
    foreign key (klijent, godina, mesec, radnik)
        references root.karnet_dok (klijent, godina, mesec, radnik) on delete cascade
);

create table root.karnet_dok_obustave (
    klijent  char(3) not null,
    godina   char(4) not null,
    mesec    char(2) not null,
    radnik   char(5) not null,
    obustava text not null,
    osnovica numeric(15,2) not null default 0,
    iznos    numeric(15,2) not null default 0,
    oid      bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, godina, mesec, radnik, obustava),
    foreign key (klijent, godina, mesec, radnik)
        references root.karnet_dok (klijent, godina, mesec, radnik) on delete cascade
);

create table root.karnet_dok_vreme (
    klijent char(3) not null,
    godina  char(4) not null,
    mesec   char(2) not null,
    radnik  char(5) not null,
    primary key (klijent, godina, mesec, radnik),
    foreign key (klijent, godina, mesec, radnik)
        references root.karnet_dok (klijent, godina, mesec, radnik) on delete cascade
);

select zastita.pravilo_firme('root.' || t, 'klijent')
from unnest(array['karnet', 'karnet_dok', 'karnet_dok_stav', 'karnet_dok_dodatak',
                  'karnet_dok_obustave', 'karnet_dok_vreme']) t;
select zastita.administratorska(('root.' || t)::regclass)
from unnest(array['zarade_praznici', 'zarade_prihodi', 'zarade_svp', 'klijenti_karnet_stav',
                  'klijenti_karnet_dodatak']) t;

-- The payout documents of a month (kinds 800/801) live in the year's schema, named by the
-- year; the year is four digits before it names anything.
create function funkcije.zar_isplate(p_klijent bpchar, p_godina bpchar, p_mesec bpchar)
returns bool
language plpgsql stable set search_path = pg_catalog, pg_temp as $$
declare
    ima bool;
begin
    if p_godina is null or p_godina !~ '^[0-9]{4}$' then
        raise exception 'Neispravna godina obračuna: "%".', p_godina using errcode = '22023';
    end if;
    if pg_catalog.to_regclass(pg_catalog.format('%I.dokument', 'posl' || p_godina)) is null then
        return false;
    end if;
    execute pg_catalog.format(
        'select exists (select 1 from %I.dokument where kid = $1 and objekat = ''000'' '
        'and vd in (''800'', ''801'') and dataniz[1] = $2 and dataniz[2] = $3)', 'posl' || p_godina)
        into ima using p_klijent, p_godina::numeric, p_mesec::numeric;
    return ima;
end;
$$;

-- Run as the owner: a payout counts also when the deleting user may not see its kind.
create function funkcije.karnet_brisanje() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    if funkcije.zar_isplate(old.klijent, old.godina, old.mesec) then
        raise exception 'Brisanje obračuna %/% nije moguće: postoji obračun isplate vezan za ovaj dokument.',
            old.godina, old.mesec using errcode = 'foreign_key_violation';
    end if;
    return old;
end;
$$;
create trigger karnet_brisanje before delete on root.karnet
    for each row execute function funkcije.karnet_brisanje();

-- The employees' delete guard of the employees' file looks for payroll months; with the table
-- now there it finds them.

-- Calendar days and working days (Monday to Friday, public holidays excepted) of a period.
create function funkcije.zar_rdana(p_od date, p_do date)
returns int[]
language sql stable set search_path = pg_catalog, pg_temp as $$
    select case when p_od is null or p_do is null or p_do < p_od then array[0, 0]
           else array[(p_do - p_od + 1)::int,
                      (select pg_catalog.count(*)::int
                       from pg_catalog.generate_series(p_od, p_do, interval '1 day') d
                       where extract(isodow from d) < 6
                         and not exists (select 1 from root.zarade_praznici p
                                         where p.datum = d::date))]
           end;
$$;

-- The same for dates written as text: ISO ("2017-05-01") or day first ("31/05/2017",
-- "31.05.2017", what a date gives as text under the program's DateStyle).
create function funkcije.zar_datum(p text)
returns date
language plpgsql immutable set search_path = pg_catalog, pg_temp as $$
declare
    t text := pg_catalog.btrim(coalesce(p, ''));
begin
    if t = '' then
        return null;
    elsif t ~ '^[0-9]{4}-[0-9]{1,2}-[0-9]{1,2}$' then
        return pg_catalog.to_date(t, 'YYYY-MM-DD');
    elsif t ~ '^[0-9]{1,2}[./-][0-9]{1,2}[./-][0-9]{4}$' then
        return pg_catalog.to_date(pg_catalog.translate(t, './', '--'), 'DD-MM-YYYY');
    end if;
    raise exception 'Neispravan datum: "%".', p using errcode = '22007';
end;
$$;

create function funkcije.zar_rdana(p_od text, p_do text)
returns int[]
language sql stable set search_path = pg_catalog, pg_temp as $$
    select funkcije.zar_rdana(funkcije.zar_datum(p_od), funkcije.zar_datum(p_do));
$$;

-- Full years of service as of a date: the previous service of the contract plus the time from
-- its start to the date, both counted in years, months and days (30 days make a month).
create function funkcije.zar_godine_staza(p_od date, p_do date, p_god int, p_mes int, p_dan int)
returns int
language sql immutable set search_path = pg_catalog, pg_temp as $$
    with a as (
        select case when p_od is null or p_do is null or p_do < p_od then interval '0'
               else pg_catalog.age(p_do + 1, p_od) end as t
    ), m as (
        select (extract(year from t)::int + coalesce(p_god, 0)) * 12
               + extract(month from t)::int + coalesce(p_mes, 0)
               + (extract(day from t)::int + coalesce(p_dan, 0)) / 30 as meseci
        from a
    )
    select meseci / 12 from m;
$$;

-- The hourly price of an hour line: the base, raised so that after the rate it pays at least
-- the month's minimum; a rate of 0 keeps the base (the minimum would divide by it).
create function funkcije.zar_cena_casa(p_osnova numeric, p_stopa numeric, p_min numeric)
returns numeric
language sql immutable set search_path = pg_catalog, pg_temp as $$
    select pg_catalog.round(
        case when coalesce(p_stopa, 0) > 0 and coalesce(p_osnova, 0) * p_stopa / 100 < coalesce(p_min, 0)
             then p_min * 100 / p_stopa
             else coalesce(p_osnova, 0) end, 6);
$$;

-- The employee's hourly averages: earnings from hours over hours of the months before this
-- one, over the last 3 months ('$PRSNTD') or the last 12 ('$PROSEK'); none without hours.
create function funkcije.zar_prosek(p_klijent bpchar, p_godina bpchar, p_mesec bpchar, p_radnik bpchar,
                                    p_karnet bpchar, p_vrsta text)
returns numeric
language plpgsql stable set search_path = pg_catalog, pg_temp as $$
declare
    n int;
    do_ date;
    od date;
    iznos numeric;
    sati numeric;
begin
    n := case p_vrsta when '$PRSNTD' then 3 when '$PROSEK' then 12 end;
    if n is null then
        raise exception 'Nepoznata vrsta proseka: "%".', p_vrsta using errcode = '22023';
    end if;
    do_ := pg_catalog.make_date(p_godina::int, p_mesec::int, 1);
    od := (do_ - pg_catalog.make_interval(months => n))::date;
    select pg_catalog.sum(s.iznos), pg_catalog.sum(s.casova) into iznos, sati
    from root.karnet_dok_stav s
    where s.klijent = p_klijent and s.radnik = p_radnik and s.tip = 'S' and s.sifra >= '300'
      and s.godina || s.mesec >= pg_catalog.to_char(od, 'YYYYMM')
      and s.godina || s.mesec < pg_catalog.to_char(do_, 'YYYYMM');
    if coalesce(sati, 0) = 0 then
        return null;
    end if;
    return pg_catalog.round(iznos / sati, 6);
end;
$$;

-- Step 2 of the recalculation: each 'S' hour kind of the model sums the 'C' lines whose codes
-- its expression lists ("101,102"); a 'C' code counted by two earning kinds (300 and up) would
-- count its amount twice and is refused.
create function funkcije.zar_karnet_sum(p_klijent bpchar, p_godina bpchar, p_mesec bpchar,
                                        p_radnik bpchar, p_karnet bpchar)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
    dvaput text;
begin
    select c.sifra into dvaput
    from root.klijenti_karnet_stav t
    cross join lateral pg_catalog.unnest(pg_catalog.string_to_array(
        pg_catalog.replace(coalesce(t.izraz, ''), ' ', ''), ',')) c (sifra)
    where t.klijent = 'DEF' and t.karnet = p_karnet and t.tip = 'S' and t.sifra >= '300'
      and c.sifra <> ''
    group by c.sifra
    having pg_catalog.count(*) > 1
    limit 1;
    if dvaput is not null then
        raise exception 'Šablon karneta % broji vrstu časova % u zaradi dva puta.', p_karnet, dvaput
            using errcode = '22023';
    end if;

    delete from root.karnet_dok_stav s
    where s.klijent = p_klijent and s.godina = p_godina and s.mesec = p_mesec
      and s.radnik = p_radnik and s.tip = 'S';
    insert into root.karnet_dok_stav (klijent, godina, mesec, radnik, sifra, karnet, tip, vp,
                                      casova, cena, stopa, iznos)
    select p_klijent, p_godina, p_mesec, p_radnik, t.sifra, p_karnet, 'S',
           case t.vp when '$VP' then d.mod_prihod else t.vp end,
           coalesce(x.casova, 0),
           case when coalesce(x.casova, 0) > 0 then pg_catalog.round(x.iznos / x.casova, 6) else 0 end,
           100, coalesce(x.iznos, 0)
    from root.klijenti_karnet_stav t
    join root.karnet_dok d on d.klijent = p_klijent and d.godina = p_godina
                          and d.mesec = p_mesec and d.radnik = p_radnik
    cross join lateral (
        select pg_catalog.sum(c.casova)::int as casova, pg_catalog.sum(c.iznos) as iznos
        from root.karnet_dok_stav c
        where c.klijent = p_klijent and c.godina = p_godina and c.mesec = p_mesec
          and c.radnik = p_radnik and c.tip = 'C'
          and c.sifra::text = any (pg_catalog.string_to_array(
                  pg_catalog.replace(coalesce(t.izraz, ''), ' ', ''), ','))) x
    where t.klijent = 'DEF' and t.karnet = p_karnet and t.tip = 'S' and x.casova is not null;
end;
$$;

-- The server's allowance lines of an employee's month: meal (402), holiday pay (404) and past
-- service (408), each of kind 'S' with the template's income type; a fixed net that already
-- covers meal or holiday pay (kinds T, R, Z of the contract) gets no such line.
create function funkcije.zar_dodatak_upisi(p_klijent bpchar, p_godina bpchar, p_mesec bpchar,
                                           p_radnik bpchar, p_sifra bpchar, p_kol numeric,
                                           p_cena numeric, p_iznos numeric)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    delete from root.karnet_dok_dodatak a
    where a.klijent = p_klijent and a.godina = p_godina and a.mesec = p_mesec
      and a.radnik = p_radnik and a.sifra = p_sifra;
    if coalesce(p_iznos, 0) = 0 then
        return;
    end if;
    insert into root.karnet_dok_dodatak (klijent, godina, mesec, radnik, sifra, karnet, tip, vp,
                                         kol, cena, iznos)
    select p_klijent, p_godina, p_mesec, p_radnik, p_sifra, d.mod_karnet, 'S',
           case t.vp when '$VP' then d.mod_prihod else t.vp end, p_kol, p_cena, p_iznos
    from root.karnet_dok d
    left join root.klijenti_karnet_dodatak t on t.klijent = 'DEF' and t.karnet = d.mod_karnet
                                            and t.sifra = p_sifra
    where d.klijent = p_klijent and d.godina = p_godina and d.mesec = p_mesec
      and d.radnik = p_radnik;
end;
$$;

create function funkcije.zar_fiksni_vid(p_klijent bpchar, p_ugovor bpchar)
returns char
language sql stable set search_path = pg_catalog, pg_temp as $$
    select coalesce((select u.fix_neto_vid from root.radnici_ugovori u
                     where u.klijent = p_klijent and u.broj = p_ugovor), 'C');
$$;

create function funkcije.zar_tobrok(p_klijent bpchar, p_godina bpchar, p_mesec bpchar, p_radnik bpchar)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
    d record;
begin
    select k.*, h.topli_obrok into d
    from root.karnet_dok k
    join root.karnet h on h.klijent = k.klijent and h.godina = k.godina and h.mesec = k.mesec
    where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec and k.radnik = p_radnik;
    if not found then
        raise exception 'Radnik [%] nije u obračunu %/%.', p_radnik, p_godina, p_mesec
            using errcode = 'no_data_found';
    end if;
    perform funkcije.zar_dodatak_upisi(p_klijent, p_godina, p_mesec, p_radnik, '402',
        d.obracun_rdana, d.topli_obrok,
        case when funkcije.zar_fiksni_vid(p_klijent, d.ugovor) in ('T', 'Z') then 0
             else pg_catalog.round(d.tobrok, 2) end);
end;
$$;

create function funkcije.zar_regres(p_klijent bpchar, p_godina bpchar, p_mesec bpchar, p_radnik bpchar)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
    d record;
begin
    select k.* into d from root.karnet_dok k
    where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec and k.radnik = p_radnik;
    if not found then
        raise exception 'Radnik [%] nije u obračunu %/%.', p_radnik, p_godina, p_mesec
            using errcode = 'no_data_found';
    end if;
    perform funkcije.zar_dodatak_upisi(p_klijent, p_godina, p_mesec, p_radnik, '404', 1, d.regres,
        case when funkcije.zar_fiksni_vid(p_klijent, d.ugovor) in ('R', 'Z') then 0
             else pg_catalog.round(d.regres, 2) end);
end;
$$;

-- Past service: the template's rate per full year of service (stopa of 408, in percent) of the
-- earnings from hours; the years as of the given date.
create function funkcije.zar_minuli(p_klijent bpchar, p_godina bpchar, p_mesec bpchar, p_radnik bpchar,
                                    p_karnet bpchar, p_ugovor bpchar, p_datum date)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
    u record;
    godine int := 0;
    stopa numeric;
    osnova numeric;
begin
    select c.* into u from root.radnici_ugovori c
    where c.klijent = p_klijent and c.broj = p_ugovor;
    if found then
        godine := funkcije.zar_godine_staza(coalesce(u.zas_stupa, u.zas_datum), p_datum,
                                            u.mr_zas_god, u.mr_zas_mes, u.mr_zas_dan);
    end if;
    update root.karnet_dok set minuli_rad_godina = godine
    where klijent = p_klijent and godina = p_godina and mesec = p_mesec and radnik = p_radnik;
    select t.stopa into stopa from root.klijenti_karnet_dodatak t
    where t.klijent = 'DEF' and t.karnet = p_karnet and t.sifra = '408';
    select coalesce(pg_catalog.sum(s.iznos), 0) into osnova from root.karnet_dok_stav s
    where s.klijent = p_klijent and s.godina = p_godina and s.mesec = p_mesec
      and s.radnik = p_radnik and s.tip = 'S' and s.sifra >= '300';
    -- Quantity: the years; price: what one year of service pays this month.
    perform funkcije.zar_dodatak_upisi(p_klijent, p_godina, p_mesec, p_radnik, '408', godine,
        pg_catalog.round(osnova * coalesce(stopa, 0) / 100, 4),
        pg_catalog.round(osnova * godine * coalesce(stopa, 0) / 100, 2));
end;
$$;

-- Step 6: the allowances the clerk entered (any kind but 'S') are summed into the model's first
-- 'S' kind from 410 up; 402, 404 and 408 are 'S' lines already. So every allowance is counted
-- once in the earnings from allowances, which are all 'S' lines.
create function funkcije.zar_dodatak_sum(p_klijent bpchar, p_godina bpchar, p_mesec bpchar,
                                         p_radnik bpchar, p_karnet bpchar)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
    zbir text;
    kol numeric;
    iznos numeric;
begin
    delete from root.karnet_dok_dodatak a
    where a.klijent = p_klijent and a.godina = p_godina and a.mesec = p_mesec
      and a.radnik = p_radnik and a.tip = 'S' and a.sifra not in ('402', '404', '408');
    select pg_catalog.count(*), pg_catalog.sum(a.iznos) into kol, iznos
    from root.karnet_dok_dodatak a
    where a.klijent = p_klijent and a.godina = p_godina and a.mesec = p_mesec
      and a.radnik = p_radnik and a.tip <> 'S';
    if kol = 0 then
        return;
    end if;
    select t.sifra into zbir from root.klijenti_karnet_dodatak t
    where t.klijent = 'DEF' and t.karnet = p_karnet and t.tip = 'S' and t.sifra >= '410'
    order by t.sifra limit 1;
    if zbir is null then
        raise exception 'Šablon karneta % nema zbirnu vrstu dodataka (tip S, šifra od 410).', p_karnet
            using errcode = '22023';
    end if;
    perform funkcije.zar_dodatak_upisi(p_klijent, p_godina, p_mesec, p_radnik, zbir, kol, 0,
                                       iznos);
end;
$$;

-- A deduction's amount for a month: fixed (F) and variable (V) deductions take their
-- instalment (anuitet), their amount when there is none; a calculated one (O) the percentage of
-- the base its expression begins with ("10", "12.5%", "1% neto zarade"); words may follow the
-- number, nothing else. No expression is ever run as SQL.
create function funkcije.zar_obustava_iznos(p_tip text, p_izraz text, p_iznos numeric,
                                            p_anuitet numeric, p_osnovica numeric, p_broj text)
returns numeric
language plpgsql immutable set search_path = pg_catalog, pg_temp as $$
declare
    t text := pg_catalog.btrim(coalesce(p_izraz, ''));
    procenat text;
begin
    if p_tip in ('F', 'V') then
        return pg_catalog.round(case when coalesce(p_anuitet, 0) > 0 then p_anuitet
                                     else coalesce(p_iznos, 0) end, 2);
    elsif p_tip = 'O' then
        procenat := pg_catalog.substring(t, '^([0-9]+(?:[.,][0-9]+)?)\s*%?(?:\s+[[:alpha:] ]*)?$');
        if procenat is null then
            raise exception 'Obustava % ima neispravan izraz "%": očekuje se procenat osnovice.',
                p_broj, p_izraz using errcode = '22023';
        end if;
        return pg_catalog.round(coalesce(p_osnovica, 0) * pg_catalog.replace(procenat, ',', '.')::numeric
                                / 100, 2);
    end if;
    raise exception 'Obustava % ima nepoznat tip "%".', p_broj, p_tip using errcode = '22023';
end;
$$;

-- The deduction lines of an employee's month from his standing deductions that are active in
-- the month; the base is the month's earnings (hours and allowances).
create function funkcije.zar_obustave_sum(p_klijent bpchar, p_godina bpchar, p_mesec bpchar,
                                          p_radnik bpchar)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
    od date := pg_catalog.make_date(p_godina::int, p_mesec::int, 1);
    osnovica numeric;
begin
    if not exists (select 1 from root.karnet_dok k
                   where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec
                     and k.radnik = p_radnik) then
        raise exception 'Radnik [%] nije u obračunu %/%.', p_radnik, p_godina, p_mesec
            using errcode = 'no_data_found';
    end if;
    delete from root.karnet_dok_obustave o
    where o.klijent = p_klijent and o.godina = p_godina and o.mesec = p_mesec
      and o.radnik = p_radnik;
    -- The standing deductions come with the contracts.
    if pg_catalog.to_regclass('root.radnici_obustave') is null then
        return;
    end if;
    select coalesce((select pg_catalog.sum(s.iznos) from root.karnet_dok_stav s
                     where s.klijent = p_klijent and s.godina = p_godina and s.mesec = p_mesec
                       and s.radnik = p_radnik and s.tip = 'S' and s.sifra >= '300'), 0)
         + coalesce((select pg_catalog.sum(a.iznos) from root.karnet_dok_dodatak a
                     where a.klijent = p_klijent and a.godina = p_godina and a.mesec = p_mesec
                       and a.radnik = p_radnik and a.tip = 'S'), 0)
      into osnovica;
    insert into root.karnet_dok_obustave (klijent, godina, mesec, radnik, obustava, osnovica, iznos)
    select p_klijent, p_godina, p_mesec, p_radnik, o.broj, osnovica,
           funkcije.zar_obustava_iznos(o.tip, o.izraz, o.iznos, o.anuitet, osnovica, o.broj)
    from root.radnici_obustave o
    where o.klijent = p_klijent and o.radnik = p_radnik and coalesce(o.status, true)
      and coalesce(o.period_od, od) <= funkcije.eom(od)
      and (o.period_do is null or o.period_do >= od);
end;
$$;

-- Adds an employee to a month, or recalculates him: the contract valid in the month gives the
-- period, engagement, model and price; the clerk's hour lines and allowances are kept, a new
-- employee gets his norm as regular work; then the chain of the employee window and the
-- deductions.
create function funkcije.zar_karnet_pojed(p_klijent bpchar, p_godina bpchar, p_mesec bpchar,
                                          p_radnik bpchar)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
    h record;
    u record;
    od date;
    do_ date;
    ob_od date;
    ob_do date;
    dani int[];
    ang numeric;
    karnet_ char(3);
    koef numeric := 1;
    cena numeric;
    norma_s int;
    nov bool;
begin
    select k.* into h from root.karnet k
    where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec;
    if not found then
        raise exception 'Obračun za %/% ne postoji.', p_godina, p_mesec using errcode = 'no_data_found';
    end if;
    od := h.period_od;
    do_ := h.period_do;
    select c.* into u from root.radnici_ugovori c
    where c.klijent = p_klijent and c.radnik = p_radnik
      and coalesce(c.zas_stupa, c.zas_datum) <= do_
      and (c.ras_datum is null or c.ras_datum >= od)
    order by coalesce(c.zas_stupa, c.zas_datum) desc, c.broj desc
    limit 1;
    if not found then
        raise exception 'Radnik [%] nema važeći ugovor o radu u mesecu %/%.', p_radnik, p_godina, p_mesec
            using errcode = 'no_data_found';
    end if;

    ob_od := greatest(od, coalesce(u.zas_stupa, u.zas_datum));
    ob_do := least(do_, coalesce(u.ras_datum, do_));
    dani := funkcije.zar_rdana(ob_od, ob_do);
    ang := coalesce(u.zas_ang, pg_catalog.round(u.zas_cas * 100 / 40.0), 100);
    karnet_ := coalesce(u.mod_karnet, '001');
    -- The work-place coefficients come with the contracts.
    if pg_catalog.to_regclass('root.klijenti_koefrm') is not null then
        select coalesce(f.stopa, 1) into koef from root.klijenti_koefrm f
        where f.klijent = 'DEF' and f.sifra = u.mod_koef;
        koef := coalesce(koef, 1);
    end if;
    norma_s := pg_catalog.trunc(dani[2] * 8 * ang / 100);
    cena := pg_catalog.round(case coalesce(u.fix_neto_tip, 'K')
                when 'C' then coalesce(u.fix_neto_iznos, 0)
                when 'M' then case when norma_s > 0 then coalesce(u.fix_neto_iznos, 0) / norma_s else 0 end
                else h.cena_rada * koef end, 6);

    nov := not exists (select 1 from root.karnet_dok k
                       where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec
                         and k.radnik = p_radnik);
    insert into root.karnet_dok as k (klijent, godina, mesec, radnik, ugovor, mod_karnet, mod_prihod,
                                      ugovor_od, ugovor_do, obracun_od, obracun_do, obracun_dana,
                                      obracun_rdana, obracun_rsati, angazovanje, norma_dana,
                                      norma_sati, minuli_rad_godina, mod_koef_stopa, sat_cena,
                                      mod_olaksica, mod_benef, tobrok, regres)
    values (p_klijent, p_godina, p_mesec, p_radnik, u.broj, karnet_, u.mod_prihod,
            coalesce(u.zas_stupa, u.zas_datum), u.ras_datum, ob_od, ob_do, dani[1], dani[2],
            dani[2] * 8, ang, pg_catalog.trunc(dani[2] * ang / 100), norma_s,
            funkcije.zar_godine_staza(coalesce(u.zas_stupa, u.zas_datum), ob_do,
                                      u.mr_zas_god, u.mr_zas_mes, u.mr_zas_dan),
            koef, cena, u.mod_olaksica, u.mod_benef,
            pg_catalog.round(h.topli_obrok * dani[2], 4),
            case when coalesce(h.period_dana, 0) > 0
                 then pg_catalog.round(h.regres * dani[1]::numeric / h.period_dana, 4) else 0 end)
    on conflict (klijent, godina, mesec, radnik) do update
    set ugovor = excluded.ugovor, mod_karnet = excluded.mod_karnet, mod_prihod = excluded.mod_prihod,
        ugovor_od = excluded.ugovor_od, ugovor_do = excluded.ugovor_do,
        obracun_od = excluded.obracun_od, obracun_do = excluded.obracun_do,
        obracun_dana = excluded.obracun_dana, obracun_rdana = excluded.obracun_rdana,
        obracun_rsati = excluded.obracun_rsati, angazovanje = excluded.angazovanje,
        norma_dana = excluded.norma_dana, norma_sati = excluded.norma_sati,
        minuli_rad_godina = excluded.minuli_rad_godina, mod_koef_stopa = excluded.mod_koef_stopa,
        sat_cena = excluded.sat_cena, mod_olaksica = excluded.mod_olaksica,
        mod_benef = excluded.mod_benef, tobrok = excluded.tobrok, regres = excluded.regres;

    update root.karnet_dok k
    set sat_prosek = coalesce(funkcije.zar_prosek(p_klijent, p_godina, p_mesec, p_radnik, karnet_,
                                                  '$PROSEK'), 0),
        sat_prosek_ntd = coalesce(funkcije.zar_prosek(p_klijent, p_godina, p_mesec, p_radnik,
                                                      karnet_, '$PRSNTD'), 0)
    where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec and k.radnik = p_radnik;

    if nov then
        -- Regular work: the model's first hour kind paid at the price in full.
        insert into root.karnet_dok_stav (klijent, godina, mesec, radnik, sifra, karnet, tip, vp,
                                          casova, cena, stopa, iznos)
        select p_klijent, p_godina, p_mesec, p_radnik, t.sifra, karnet_, 'C',
               case t.vp when '$VP' then u.mod_prihod else t.vp end, norma_s,
               funkcije.zar_cena_casa(cena, t.stopa, h.min_cena_rada), t.stopa,
               pg_catalog.round(norma_s * funkcije.zar_cena_casa(cena, t.stopa, h.min_cena_rada)
                                * t.stopa / 100, 2)
        from root.klijenti_karnet_stav t
        where t.klijent = 'DEF' and t.karnet = karnet_ and t.tip = 'C' and t.izraz = '$CENA'
          and t.stopa = 100
        order by t.sifra limit 1;
    end if;

    delete from root.karnet_dok_dodatak a
    where a.klijent = p_klijent and a.godina = p_godina and a.mesec = p_mesec
      and a.radnik = p_radnik and a.sifra in ('402', '404', '408');
    perform funkcije.zar_karnet_sum(p_klijent, p_godina, p_mesec, p_radnik, karnet_);
    perform funkcije.zar_tobrok(p_klijent, p_godina, p_mesec, p_radnik);
    perform funkcije.zar_regres(p_klijent, p_godina, p_mesec, p_radnik);
    perform funkcije.zar_minuli(p_klijent, p_godina, p_mesec, p_radnik, karnet_, u.broj, ob_do);
    perform funkcije.zar_dodatak_sum(p_klijent, p_godina, p_mesec, p_radnik, karnet_);
    perform funkcije.zar_obustave_sum(p_klijent, p_godina, p_mesec, p_radnik);
end;
$$;

-- Opens a month: its header and every active employee with a contract valid in the month.
create function funkcije.zar_karnet(p_klijent bpchar, p_godina bpchar, p_mesec bpchar, p_cena numeric,
                                    p_minc numeric, p_tobrok numeric, p_regres numeric)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
    od date;
    do_ date;
    dani int[];
    r record;
begin
    if p_godina is null or p_godina !~ '^[0-9]{4}$' then
        raise exception 'Neispravna godina obračuna: "%".', p_godina using errcode = '22023';
    end if;
    if p_mesec is null or p_mesec !~ '^(0[1-9]|1[0-2])$' then
        raise exception 'Neispravan mesec obračuna: "%".', p_mesec using errcode = '22023';
    end if;
    if exists (select 1 from root.karnet k
               where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec) then
        raise exception 'Obračun za %/% već postoji.', p_godina, p_mesec using errcode = '23505';
    end if;
    od := pg_catalog.make_date(p_godina::int, p_mesec::int, 1);
    do_ := funkcije.eom(od);
    dani := funkcije.zar_rdana(od, do_);
    insert into root.karnet (klijent, godina, mesec, period_od, period_do, period_dana,
                             period_rdana, period_rsati, cena_rada, min_cena_rada, topli_obrok,
                             regres)
    values (p_klijent, p_godina, p_mesec, od, do_, dani[1], dani[2], dani[2] * 8,
            coalesce(p_cena, 0), coalesce(p_minc, 0), pg_catalog.round(coalesce(p_tobrok, 0), 4),
            coalesce(p_regres, 0));
    for r in select w.sifra from root.radnici w
             where w.klijent = p_klijent and coalesce(w.status, true)
               and exists (select 1 from root.radnici_ugovori c
                           where c.klijent = w.klijent and c.radnik = w.sifra
                             and coalesce(c.zas_stupa, c.zas_datum) <= do_
                             and (c.ras_datum is null or c.ras_datum >= od))
             order by w.sifra loop
        perform funkcije.zar_karnet_pojed(p_klijent, p_godina, p_mesec, r.sifra);
    end loop;
end;
$$;

insert into root.vd (sifra, naziv, mbroj, klasa) values
    ('800', 'Obračun isplate zarada', 'M', 'F'),
    ('801', 'Obračun isplate naknada', 'M', 'F')
on conflict (sifra) do nothing;

-- Non-working public holidays (a holiday on Sunday moves to Monday); a year's rows are added
-- as the year is known.
insert into root.zarade_praznici (datum, naziv) values
    ('2024-01-01', 'Nova godina'), ('2024-01-02', 'Nova godina'), ('2024-01-07', 'Božić'),
    ('2024-02-15', 'Sretenje'), ('2024-02-16', 'Sretenje'),
    ('2024-05-01', 'Praznik rada'), ('2024-05-02', 'Praznik rada'),
    ('2024-05-03', 'Veliki petak'), ('2024-05-06', 'Vaskršnji ponedeljak'),
    ('2024-11-11', 'Dan primirja'),
    ('2025-01-01', 'Nova godina'), ('2025-01-02', 'Nova godina'), ('2025-01-07', 'Božić'),
    ('2025-02-17', 'Sretenje'),
    ('2025-04-18', 'Veliki petak'), ('2025-04-21', 'Vaskršnji ponedeljak'),
    ('2025-05-01', 'Praznik rada'), ('2025-05-02', 'Praznik rada'),
    ('2025-11-11', 'Dan primirja'),
    ('2026-01-01', 'Nova godina'), ('2026-01-02', 'Nova godina'), ('2026-01-07', 'Božić'),
    ('2026-02-16', 'Sretenje'), ('2026-02-17', 'Sretenje'),
    ('2026-04-10', 'Veliki petak'), ('2026-04-13', 'Vaskršnji ponedeljak'),
    ('2026-05-01', 'Praznik rada'),
    ('2026-11-11', 'Dan primirja');

insert into root.zarade_prihodi (sifra, naziv) values
    ('101', 'Zarada'),
    ('102', 'Naknada zarade na teret poslodavca'),
    ('103', 'Naknada zarade na teret drugih isplatilaca'),
    ('104', 'Dodaci i druga primanja'),
    ('301', 'Ugovor o delu'),
    ('302', 'Ugovor o privremenim i povremenim poslovima');

-- The basic time-sheet model 001: hour kinds below 300 are what the clerk enters, 300 and up
-- are the earnings (each entered kind counted by exactly one of them), 290 the hours fund.
insert into root.klijenti_karnet_stav (klijent, karnet, sifra, naziv, tip, vp, stopa, izraz) values
    ('DEF', '001', '101', 'Redovan rad', 'C', '$VP', 100, '$CENA'),
    ('DEF', '001', '102', 'Prekovremeni rad', 'C', '$VP', 126, '$CENA'),
    ('DEF', '001', '103', 'Noćni rad (dodatak)', 'C', '$VP', 26, '$CENA'),
    ('DEF', '001', '104', 'Rad na dan praznika', 'C', '$VP', 110, '$CENA'),
    ('DEF', '001', '201', 'Godišnji odmor', 'C', '102', 100, '$PROSEK'),
    ('DEF', '001', '202', 'Bolovanje do 30 dana', 'C', '102', 65, '$PRSNTD'),
    ('DEF', '001', '203', 'Plaćeno odsustvo', 'C', '102', 100, '$PROSEK'),
    ('DEF', '001', '204', 'Državni praznik', 'C', '102', 100, '$PROSEK'),
    ('DEF', '001', '290', 'Fond sati', 'S', '$VP', 100, '101,102,104,201,202,203,204'),
    ('DEF', '001', '300', 'Zarada za obavljeni rad', 'S', '$VP', 100, '101,102,103,104'),
    ('DEF', '001', '310', 'Naknade zarade', 'S', '102', 100, '201,202,203,204');

insert into root.klijenti_karnet_dodatak (klijent, karnet, sifra, naziv, tip, vp, stopa) values
    ('DEF', '001', '402', 'Topli obrok', 'S', '$VP', 0),
    ('DEF', '001', '404', 'Regres za godišnji odmor', 'S', '$VP', 0),
    ('DEF', '001', '408', 'Minuli rad', 'S', '$VP', 0.4),
    ('DEF', '001', '410', 'Terenski dodatak', 'D', '104', 0),
    ('DEF', '001', '420', 'Nagrada', 'D', '$VP', 0),
    ('DEF', '001', '430', 'Jubilarna nagrada', 'D', '104', 0),
    ('DEF', '001', '490', 'Ostali dodaci ukupno', 'S', '$VP', 0);

insert into root.zarade_svp (sifra, naziv, vp, obracun, olaksica, beneficija) values
    ('001', 'Zarada, bez olakšica', '101', '01', '00', '0'),
    ('002', 'Zarada, olakšica za novozaposlene', '101', '01', '01', '0'),
    ('003', 'Naknada zarade na teret poslodavca', '102', '01', '00', '0'),
    ('004', 'Naknada zarade na teret drugih', '103', '01', '00', '0'),
    ('005', 'Zarada sa beneficiranim stažom', '101', '01', '00', '1'),
    ('006', 'Ugovor o delu', '301', '02', '00', '0');

insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (3100, '~Zarade', 0, 310, 'M', '', '', ''),
    (3101, 'Karnet radnika', 3100, 1, 'D', 'ZARADE', 'ZARKARNET', ''),
    (3102, 'Vrste prihoda', 3100, 2, 'D', 'ZARADE', 'ZARPOSTAVKE', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 3100 and 3102;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));
