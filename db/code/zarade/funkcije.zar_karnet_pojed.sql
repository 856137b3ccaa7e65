-- zpvdb: function funkcije.zar_karnet_pojed(character,character,character,character)
-- Adds an employee to a month, or recalculates him. Each contract valid in the month gives its
-- part of the month: its days, engagement, norm and price; the header takes the latest
-- contract and the sums of the parts (the price is the parts' norm hours' average). The
-- clerk's hour lines and allowances are kept, a new employee gets his norm as regular work at
-- each part's price; then the chain of the employee window and the deductions.
create or replace function funkcije.zar_karnet_pojed(p_klijent character, p_godina character, p_mesec character, p_radnik character)
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    h record;
    u record;
    d record;
    od date;
    do_ date;
    ob_od date;
    ob_do date;
    dani int[];
    ang numeric;
    karnet_ char(3);
    koef numeric;
    cena numeric;
    norma_s int;
    n_dana int := 0;
    n_rdana int := 0;
    n_norma_d int := 0;
    n_norma_s int := 0;
    vrednost numeric := 0;
    delova int := 0;
    rad_sifra char(3);
    rad_stopa numeric;
    rad_vp text;
    rad numeric := 0;
    nov bool;
    ugovori_ text[] := '{}';
begin
    perform funkcije.zar_firma(p_klijent);
    select k.* into h from root.karnet k
    where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec;
    if not found then
        raise exception 'Obračun za %/% ne postoji.', p_godina, p_mesec using errcode = 'no_data_found';
    end if;
    od := h.period_od;
    do_ := h.period_do;
    select count(*) into delova from funkcije.zar_ugovori_meseca(p_klijent, p_radnik, od, do_);
    if delova = 0 then
        raise exception 'Radnik [%] nema važeći ugovor o radu u mesecu %/%.', p_radnik, p_godina, p_mesec
            using errcode = 'no_data_found';
    end if;

    nov := not exists (select 1 from root.karnet_dok k
                       where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec
                         and k.radnik = p_radnik);
    for d in select * from funkcije.zar_ugovori_meseca(p_klijent, p_radnik, od, do_) loop
        select c.* into u from root.radnici_ugovori c where c.klijent = p_klijent and c.broj = d.broj;
        ugovori_ := ugovori_ || pg_catalog.btrim(d.broj)::text;
        ob_od := coalesce(ob_od, d.od);
        ob_do := d.do_;
        dani := funkcije.zar_rdana(d.od, d.do_);
        ang := coalesce(u.zas_ang, pg_catalog.round(u.zas_cas * 100 / 40.0), 100);
        karnet_ := coalesce(u.mod_karnet, '001');
        koef := 1;
        -- The work-place coefficients come with the contracts.
        if pg_catalog.to_regclass('root.klijenti_koefrm') is not null then
            select coalesce(f.stopa, 1) into koef from root.klijenti_koefrm f
            where f.klijent = 'DEF' and f.sifra = u.mod_koef;
            koef := coalesce(koef, 1);
        end if;
        norma_s := pg_catalog.trunc(dani[2] * 8 * ang / 100);
        -- A fixed monthly amount is the whole month's: a part of a month under two contracts
        -- takes its share of the month's norm.
        cena := pg_catalog.round(case coalesce(u.fix_neto_tip, 'K')
                    when 'C' then coalesce(u.fix_neto_iznos, 0)
                    when 'M' then case when delova > 1 and pg_catalog.trunc(h.period_rdana * 8 * ang / 100) > 0
                                       then coalesce(u.fix_neto_iznos, 0)
                                            / pg_catalog.trunc(h.period_rdana * 8 * ang / 100)
                                       when delova = 1 and norma_s > 0
                                       then coalesce(u.fix_neto_iznos, 0) / norma_s
                                       else 0 end
                    else h.cena_rada * koef end, 6);
        n_dana := n_dana + dani[1];
        n_rdana := n_rdana + dani[2];
        n_norma_d := n_norma_d + pg_catalog.trunc(dani[2] * ang / 100);
        n_norma_s := n_norma_s + norma_s;
        vrednost := vrednost + norma_s * cena;
        if nov then
            -- Regular work: the model's first hour kind paid at the price in full.
            select t.sifra, t.stopa, t.vp into rad_sifra, rad_stopa, rad_vp
            from root.klijenti_karnet_stav t
            where t.klijent = 'DEF' and t.karnet = karnet_ and t.tip = 'C' and t.izraz = '$CENA'
              and t.stopa = 100
            order by t.sifra limit 1;
            if found then
                rad := rad + norma_s * funkcije.zar_cena_casa(cena, rad_stopa, h.min_cena_rada) * rad_stopa / 100;
            end if;
        end if;
    end loop;
    cena := case when n_norma_s > 0 then pg_catalog.round(vrednost / n_norma_s, 6) else cena end;

    -- Written once, and rewritten only when something changed: a recalculated month that comes
    -- out the same leaves no dead rows behind.
    insert into root.karnet_dok as k (klijent, godina, mesec, radnik, ugovor, mod_karnet, mod_prihod,
                                      ugovor_od, ugovor_do, obracun_od, obracun_do, obracun_dana,
                                      obracun_rdana, obracun_rsati, angazovanje, norma_dana,
                                      norma_sati, minuli_rad_godina, mod_koef_stopa, sat_cena,
                                      sat_prosek, sat_prosek_ntd, mod_olaksica, mod_benef, tobrok,
                                      regres, ugovori)
    values (p_klijent, p_godina, p_mesec, p_radnik, u.broj, karnet_, u.mod_prihod,
            coalesce(u.zas_stupa, u.zas_datum), u.ras_datum, ob_od, ob_do, n_dana, n_rdana,
            n_rdana * 8, ang, n_norma_d, n_norma_s,
            funkcije.zar_godine_staza(coalesce(u.zas_stupa, u.zas_datum), ob_do,
                                      u.mr_zas_god, u.mr_zas_mes, u.mr_zas_dan),
            koef, cena,
            coalesce(funkcije.zar_prosek(p_klijent, p_godina, p_mesec, p_radnik, karnet_, '$PROSEK'), 0),
            coalesce(funkcije.zar_prosek(p_klijent, p_godina, p_mesec, p_radnik, karnet_, '$PRSNTD'), 0),
            u.mod_olaksica, u.mod_benef,
            pg_catalog.round(h.topli_obrok * n_rdana, 4),
            case when coalesce(h.period_dana, 0) > 0
                 then pg_catalog.round(h.regres * n_dana::numeric / h.period_dana, 4) else 0 end,
            ugovori_)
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
    where (k.ugovor, k.mod_karnet, k.mod_prihod, k.ugovor_od, k.ugovor_do, k.obracun_od, k.obracun_do,
           k.obracun_dana, k.obracun_rdana, k.obracun_rsati, k.angazovanje, k.norma_dana,
           k.norma_sati, k.minuli_rad_godina, k.mod_koef_stopa, k.sat_cena, k.sat_prosek,
           k.sat_prosek_ntd, k.mod_olaksica, k.mod_benef, k.tobrok, k.regres, k.ugovori)
          is distinct from
          (excluded.ugovor, excluded.mod_karnet, excluded.mod_prihod, excluded.ugovor_od,
           excluded.ugovor_do, excluded.obracun_od, excluded.obracun_do, excluded.obracun_dana,
           excluded.obracun_rdana, excluded.obracun_rsati, excluded.angazovanje, excluded.norma_dana,
           excluded.norma_sati, excluded.minuli_rad_godina, excluded.mod_koef_stopa,
           excluded.sat_cena, excluded.sat_prosek, excluded.sat_prosek_ntd, excluded.mod_olaksica,
           excluded.mod_benef, excluded.tobrok, excluded.regres, excluded.ugovori);

    if nov and rad_sifra is not null then
        -- The line's price is what its hours paid under the parts' prices.
        insert into root.karnet_dok_stav (klijent, godina, mesec, radnik, sifra, karnet, tip, vp,
                                          casova, cena, stopa, iznos)
        values (p_klijent, p_godina, p_mesec, p_radnik, rad_sifra, karnet_, 'C',
                case rad_vp when '$VP' then u.mod_prihod else rad_vp end, n_norma_s,
                case when n_norma_s > 0 then pg_catalog.round(rad * 100 / rad_stopa / n_norma_s, 6)
                     else funkcije.zar_cena_casa(cena, rad_stopa, h.min_cena_rada) end,
                rad_stopa, pg_catalog.round(rad, 2));
    end if;

    perform funkcije.zar_karnet_sum(p_klijent, p_godina, p_mesec, p_radnik, karnet_);
    perform funkcije.zar_tobrok(p_klijent, p_godina, p_mesec, p_radnik);
    perform funkcije.zar_regres(p_klijent, p_godina, p_mesec, p_radnik);
    perform funkcije.zar_minuli(p_klijent, p_godina, p_mesec, p_radnik, karnet_, u.broj, ob_do);
    perform funkcije.zar_dodatak_sum(p_klijent, p_godina, p_mesec, p_radnik, karnet_);
    perform funkcije.zar_obustave_sum(p_klijent, p_godina, p_mesec, p_radnik);
end;
$function$;
