-- A month of thousands of employees: the two functions that compute a month run as the owner
-- after checking the session's right to the firm once, and keep index plans while the month's
-- tables grow; the past-service line's price is what one year of service pays.

-- The two that compute a month run as the owner, so the firm policies are not weighed again
-- for each of the month's statements; they check the session's right to the firm once.
create function funkcije.zar_firma(p_klijent bpchar)
returns void
language plpgsql stable set search_path = pg_catalog, pg_temp as $$
begin
    -- The installation and the owner (demo rows) compute any firm.
    if pg_catalog.pg_has_role(session_user, 'zpv_vlasnik', 'USAGE') or zastita.instalater() then
        return;
    end if;
    if p_klijent is null or not (p_klijent = any (zastita.firme())) then
        raise exception 'Obračun zarada firme % nije dozvoljen.', p_klijent using errcode = '42501';
    end if;
end;
$$;

-- Past service: the template's rate per full year of service (stopa of 408, in percent) of the
-- earnings from hours; the years as of the given date.
create or replace function funkcije.zar_minuli(p_klijent bpchar, p_godina bpchar, p_mesec bpchar, p_radnik bpchar,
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

-- Adds an employee to a month, or recalculates him: the contract valid in the month gives the
-- period, engagement, model and price; the clerk's hour lines and allowances are kept, a new
-- employee gets his norm as regular work; then the chain of the employee window and the
-- deductions.
create or replace function funkcije.zar_karnet_pojed(p_klijent bpchar, p_godina bpchar, p_mesec bpchar,
                                          p_radnik bpchar)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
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
    perform funkcije.zar_firma(p_klijent);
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
-- The month's tables grow while it is computed: plans the functions keep from its first
-- employees, made for tables of a few rows, would scan them whole for every later one, so
-- the run prefers the keys' indexes.
create or replace function funkcije.zar_karnet(p_klijent bpchar, p_godina bpchar, p_mesec bpchar, p_cena numeric,
                                    p_minc numeric, p_tobrok numeric, p_regres numeric)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp
set enable_seqscan = off as $$
declare
    od date;
    do_ date;
    dani int[];
    r record;
begin
    perform funkcije.zar_firma(p_klijent);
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

-- The small SQL helpers are invoker functions that name everything with its schema; without a
-- search path of their own the planner inlines them into the month's statements instead of
-- planning each call.
alter function funkcije.zar_cena_casa(numeric, numeric, numeric) reset search_path;
alter function funkcije.zar_rdana(date, date) reset search_path;

-- The two called for every employee keep their plans as PL/pgSQL does.
create or replace function funkcije.zar_godine_staza(p_od date, p_do date, p_god int, p_mes int, p_dan int)
returns int
language plpgsql immutable set search_path = pg_catalog, pg_temp as $$
declare
    t interval := case when p_od is null or p_do is null or p_do < p_od then interval '0'
                       else pg_catalog.age(p_do + 1, p_od) end;
begin
    return ((extract(year from t)::int + coalesce(p_god, 0)) * 12
            + extract(month from t)::int + coalesce(p_mes, 0)
            + (extract(day from t)::int + coalesce(p_dan, 0)) / 30) / 12;
end;
$$;

create or replace function funkcije.zar_fiksni_vid(p_klijent bpchar, p_ugovor bpchar)
returns char
language plpgsql stable set search_path = pg_catalog, pg_temp as $$
declare
    v char(1);
begin
    select u.fix_neto_vid into v from root.radnici_ugovori u
    where u.klijent = p_klijent and u.broj = p_ugovor;
    return coalesce(v, 'C');
end;
$$;
