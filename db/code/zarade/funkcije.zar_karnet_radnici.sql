-- zpvdb: function funkcije.zar_karnet_radnici(character,character,character,character[])
-- Adds a set of employees to a month, or recalculates them, in statements over the whole set.
-- Each contract valid in the month gives its part of the month: its days, engagement, norm and
-- price; the employee's row takes the latest contract and the sums of the parts (the price is
-- the parts' norm hours' average). The clerk's hour lines and allowances are kept, a new
-- employee gets his norm as regular work at each part's price; then the chain of the employee
-- window and the deductions. Rows are written once and rewritten only when they changed.
create or replace function funkcije.zar_karnet_radnici(p_klijent character, p_godina character, p_mesec character, p_radnici character[])
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    h record;
    bez char(5);
    sab record;
    radnici char(5)[];
    karneti char(3)[];
    ugovori bpchar[];
    datumi date[];
begin
    select k.* into h from root.karnet k
    where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec;
    if not found then
        raise exception 'Obračun za %/% ne postoji.', p_godina, p_mesec using errcode = 'no_data_found';
    end if;
    select r.radnik into bez
    from pg_catalog.unnest(p_radnici) r (radnik)
    where not exists (select 1 from funkcije.zar_ugovori_meseca(p_klijent, r.radnik, h.period_od,
                                                               h.period_do))
    limit 1;
    if found then
        raise exception 'Radnik [%] nema važeći ugovor o radu u mesecu %/%.', bez, p_godina, p_mesec
            using errcode = 'no_data_found';
    end if;
    -- Regular work is what pays the norm: without its hour kind the month would pay nothing.
    select r.radnik, coalesce(u.mod_karnet, '001') as karnet, u.broj into sab
    from pg_catalog.unnest(p_radnici) r (radnik)
    cross join lateral funkcije.zar_ugovori_meseca(p_klijent, r.radnik, h.period_od, h.period_do) m
    join root.radnici_ugovori u on u.klijent = p_klijent and u.broj = m.broj
    where not exists (select 1 from root.klijenti_karnet_stav t
                      where t.klijent = 'DEF' and t.karnet = coalesce(u.mod_karnet, '001')
                        and t.tip = 'C' and t.izraz = '$CENA' and t.stopa = 100)
    order by r.radnik, m.od
    limit 1;
    if found then
        raise exception 'Radnik [%]: šablon karneta [%] (ugovor [%]) nema vrstu časova redovnog rada ($CENA, stopa 100), pa obračun za %/% ne bi platio ništa.',
            sab.radnik, sab.karnet, pg_catalog.btrim(sab.broj), p_godina, p_mesec
            using errcode = 'check_violation';
    end if;

    with delovi as (
        select r.radnik, m.od, m.do_, u.broj, u.mod_prihod, u.zas_stupa, u.zas_datum, u.ras_datum,
               u.mr_zas_god, u.mr_zas_mes, u.mr_zas_dan, u.mod_olaksica, u.mod_benef,
               coalesce(u.mod_karnet, '001') as karnet,
               funkcije.zar_rdana(m.od, m.do_) as dani,
               coalesce(u.zas_ang, pg_catalog.round(u.zas_cas * 100 / 40.0), 100) as ang,
               coalesce((select f.stopa from root.klijenti_koefrm f
                         where f.klijent = 'DEF' and f.sifra = u.mod_koef), 1) as koef,
               u.fix_neto_tip, u.fix_neto_iznos,
               pg_catalog.count(*) over (partition by r.radnik) as delova,
               pg_catalog.row_number() over (partition by r.radnik order by m.od) as redni
        from pg_catalog.unnest(p_radnici) r (radnik)
        cross join lateral funkcije.zar_ugovori_meseca(p_klijent, r.radnik, h.period_od, h.period_do) m
        join root.radnici_ugovori u on u.klijent = p_klijent and u.broj = m.broj),
    cene as (
        select d.*, pg_catalog.trunc(d.dani[2] * 8 * d.ang / 100) as norma_s,
               pg_catalog.trunc(d.dani[2] * d.ang / 100) as norma_d
        from delovi d),
    delovi_cena as (
        -- A fixed monthly amount is the whole month's: a part of a month under two contracts
        -- takes its share of the month's norm.
        select c.*,
               pg_catalog.round(case coalesce(c.fix_neto_tip, 'K')
                   when 'C' then coalesce(c.fix_neto_iznos, 0)
                   when 'M' then case when c.delova > 1 and pg_catalog.trunc(h.period_rdana * 8 * c.ang / 100) > 0
                                      then coalesce(c.fix_neto_iznos, 0)
                                           / pg_catalog.trunc(h.period_rdana * 8 * c.ang / 100)
                                      when c.delova = 1 and c.norma_s > 0
                                      then coalesce(c.fix_neto_iznos, 0) / c.norma_s
                                      else 0 end
                   else h.cena_rada * c.koef end, 6) as cena,
               -- Regular work: the model's first hour kind paid at the price in full.
               rs.sifra as rad_sifra, rs.stopa as rad_stopa, rs.vp as rad_vp
        from cene c
        left join lateral (
            select t.sifra, t.stopa, t.vp from root.klijenti_karnet_stav t
            where t.klijent = 'DEF' and t.karnet = c.karnet and t.tip = 'C' and t.izraz = '$CENA'
              and t.stopa = 100
            order by t.sifra limit 1) rs on true),
    radnik as (
        -- The latest part gives the contract, the model and the engagement.
        select p.radnik, l.broj, l.karnet, l.mod_prihod, l.zas_stupa, l.zas_datum, l.ras_datum,
               l.mr_zas_god, l.mr_zas_mes, l.mr_zas_dan, l.mod_olaksica, l.mod_benef, l.ang, l.koef,
               l.cena as cena_poslednjeg, l.rad_sifra, l.rad_stopa, l.rad_vp,
               p.ob_od, l.do_ as ob_do, p.n_dana, p.n_rdana, p.n_norma_d, p.n_norma_s, p.vrednost,
               p.rad, p.ugovori,
               not exists (select 1 from root.karnet_dok k
                           where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec
                             and k.radnik = p.radnik) as nov
        from (select d.radnik, pg_catalog.min(d.od) as ob_od, pg_catalog.sum(d.dani[1]) as n_dana,
                     pg_catalog.sum(d.dani[2]) as n_rdana, pg_catalog.sum(d.norma_d) as n_norma_d,
                     pg_catalog.sum(d.norma_s) as n_norma_s, pg_catalog.sum(d.norma_s * d.cena) as vrednost,
                     coalesce(pg_catalog.sum(d.norma_s * funkcije.zar_cena_casa(d.cena, d.rad_stopa, h.min_cena_rada)
                                             * d.rad_stopa / 100)
                                  filter (where d.rad_sifra is not null), 0) as rad,
                     pg_catalog.array_agg(pg_catalog.btrim(d.broj)::text order by d.od) as ugovori,
                     pg_catalog.max(d.delova) as delova
              from delovi_cena d group by d.radnik) p
        join delovi_cena l on l.radnik = p.radnik and l.redni = p.delova),
    red as (
        select r.*,
               case when r.n_norma_s > 0 then pg_catalog.round(r.vrednost / r.n_norma_s, 6)
                    else r.cena_poslednjeg end as cena
        from radnik r),
    -- Written once, and rewritten only when something changed: a recalculated month that comes
    -- out the same leaves no dead rows behind.
    upis as (
        insert into root.karnet_dok as k (klijent, godina, mesec, radnik, ugovor, mod_karnet,
                                          mod_prihod, ugovor_od, ugovor_do, obracun_od, obracun_do,
                                          obracun_dana, obracun_rdana, obracun_rsati, angazovanje,
                                          norma_dana, norma_sati, minuli_rad_godina, mod_koef_stopa,
                                          sat_cena, sat_prosek, sat_prosek_ntd, mod_olaksica,
                                          mod_benef, tobrok, regres, ugovori)
        select p_klijent, p_godina, p_mesec, r.radnik, r.broj, r.karnet, r.mod_prihod,
               coalesce(r.zas_stupa, r.zas_datum), r.ras_datum, r.ob_od, r.ob_do, r.n_dana, r.n_rdana,
               r.n_rdana * 8, r.ang, r.n_norma_d, r.n_norma_s,
               funkcije.zar_godine_staza(coalesce(r.zas_stupa, r.zas_datum), r.ob_do,
                                         r.mr_zas_god, r.mr_zas_mes, r.mr_zas_dan),
               r.koef, r.cena,
               coalesce(funkcije.zar_prosek(p_klijent, p_godina, p_mesec, r.radnik, r.karnet, '$PROSEK'), 0),
               coalesce(funkcije.zar_prosek(p_klijent, p_godina, p_mesec, r.radnik, r.karnet, '$PRSNTD'), 0),
               r.mod_olaksica, r.mod_benef,
               pg_catalog.round(h.topli_obrok * r.n_rdana, 4),
               case when coalesce(h.period_dana, 0) > 0
                    then pg_catalog.round(h.regres * r.n_dana::numeric / h.period_dana, 4) else 0 end,
               r.ugovori
        from red r
        on conflict (klijent, godina, mesec, radnik) do update
        set ugovor = excluded.ugovor, mod_karnet = excluded.mod_karnet, mod_prihod = excluded.mod_prihod,
            ugovor_od = excluded.ugovor_od, ugovor_do = excluded.ugovor_do,
            obracun_od = excluded.obracun_od, obracun_do = excluded.obracun_do,
            obracun_dana = excluded.obracun_dana, obracun_rdana = excluded.obracun_rdana,
            obracun_rsati = excluded.obracun_rsati, angazovanje = excluded.angazovanje,
            norma_dana = excluded.norma_dana, norma_sati = excluded.norma_sati,
            minuli_rad_godina = excluded.minuli_rad_godina, mod_koef_stopa = excluded.mod_koef_stopa,
            sat_cena = excluded.sat_cena, sat_prosek = excluded.sat_prosek,
            sat_prosek_ntd = excluded.sat_prosek_ntd, mod_olaksica = excluded.mod_olaksica,
            mod_benef = excluded.mod_benef, tobrok = excluded.tobrok, regres = excluded.regres,
            ugovori = excluded.ugovori
        where (k.ugovor, k.mod_karnet, k.mod_prihod, k.ugovor_od, k.ugovor_do, k.obracun_od,
               k.obracun_do, k.obracun_dana, k.obracun_rdana, k.obracun_rsati, k.angazovanje,
               k.norma_dana, k.norma_sati, k.minuli_rad_godina, k.mod_koef_stopa, k.sat_cena,
               k.sat_prosek, k.sat_prosek_ntd, k.mod_olaksica, k.mod_benef, k.tobrok, k.regres,
               k.ugovori)
              is distinct from
              (excluded.ugovor, excluded.mod_karnet, excluded.mod_prihod, excluded.ugovor_od,
               excluded.ugovor_do, excluded.obracun_od, excluded.obracun_do, excluded.obracun_dana,
               excluded.obracun_rdana, excluded.obracun_rsati, excluded.angazovanje,
               excluded.norma_dana, excluded.norma_sati, excluded.minuli_rad_godina,
               excluded.mod_koef_stopa, excluded.sat_cena, excluded.sat_prosek,
               excluded.sat_prosek_ntd, excluded.mod_olaksica, excluded.mod_benef, excluded.tobrok,
               excluded.regres, excluded.ugovori))
    -- The line's price is what its hours paid under the parts' prices.
    insert into root.karnet_dok_stav (klijent, godina, mesec, radnik, sifra, karnet, tip, vp,
                                      casova, cena, stopa, iznos)
    select p_klijent, p_godina, p_mesec, r.radnik, r.rad_sifra, r.karnet, 'C',
           case r.rad_vp when '$VP' then r.mod_prihod else r.rad_vp end, r.n_norma_s,
           case when r.n_norma_s > 0 then pg_catalog.round(r.rad * 100 / r.rad_stopa / r.n_norma_s, 6)
                else funkcije.zar_cena_casa(r.cena, r.rad_stopa, h.min_cena_rada) end,
           r.rad_stopa, pg_catalog.round(r.rad, 2)
    from red r
    where r.nov and r.rad_sifra is not null;

    select pg_catalog.array_agg(k.radnik), pg_catalog.array_agg(k.mod_karnet),
           pg_catalog.array_agg(k.ugovor), pg_catalog.array_agg(k.obracun_do)
      into radnici, karneti, ugovori, datumi
    from root.karnet_dok k
    where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec
      and k.radnik = any (p_radnici);
    perform funkcije.zar_karnet_sum_radnici(p_klijent, p_godina, p_mesec, radnici, karneti);
    perform funkcije.zar_tobrok_radnici(p_klijent, p_godina, p_mesec, radnici);
    perform funkcije.zar_regres_radnici(p_klijent, p_godina, p_mesec, radnici);
    perform funkcije.zar_minuli_radnici(p_klijent, p_godina, p_mesec, radnici, karneti, ugovori, datumi);
    perform funkcije.zar_dodatak_sum_radnici(p_klijent, p_godina, p_mesec, radnici, karneti);
    perform funkcije.zar_obustave_sum_radnici(p_klijent, p_godina, p_mesec, radnici);
end;
$function$;
