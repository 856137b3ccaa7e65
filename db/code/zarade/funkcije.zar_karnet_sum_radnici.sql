-- zpvdb: function funkcije.zar_karnet_sum_radnici(character,character,character,character[],character[])
-- Step 2 of the recalculation for a set of employees of a month, each with his template: each
-- 'S' hour kind of the template sums the 'C' lines whose codes its expression lists
-- ("101,102"); a 'C' code counted by two earning kinds (300 and up) would count its amount
-- twice and is refused.
create or replace function funkcije.zar_karnet_sum_radnici(p_klijent character, p_godina character, p_mesec character, p_radnici character[], p_karneti character[])
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    dvaput record;
begin
    select t.karnet, c.sifra into dvaput
    from root.klijenti_karnet_stav t
    cross join lateral pg_catalog.unnest(pg_catalog.string_to_array(
        pg_catalog.replace(coalesce(t.izraz, ''), ' ', ''), ',')) c (sifra)
    where t.klijent = 'DEF' and t.karnet = any (p_karneti) and t.tip = 'S' and t.sifra >= '300'
      and c.sifra <> ''
    group by t.karnet, c.sifra
    having pg_catalog.count(*) > 1
    order by t.karnet
    limit 1;
    if found then
        raise exception 'Šablon karneta % broji vrstu časova % u zaradi dva puta.', dvaput.karnet,
            dvaput.sifra using errcode = '22023';
    end if;

    -- The sums replace the old ones in place; a line is rewritten only when it changed, and
    -- one whose kind sums nothing any more goes.
    with novo as (
        select e.radnik, e.karnet, t.sifra,
               case t.vp when '$VP' then d.mod_prihod else t.vp end as vp,
               coalesce(x.casova, 0) as casova,
               case when coalesce(x.casova, 0) > 0 then pg_catalog.round(x.iznos / x.casova, 6)
                    else 0 end as cena,
               coalesce(x.iznos, 0) as iznos
        from unnest(p_radnici, p_karneti) e (radnik, karnet)
        join root.karnet_dok d on d.klijent = p_klijent and d.godina = p_godina
                              and d.mesec = p_mesec and d.radnik = e.radnik
        join root.klijenti_karnet_stav t on t.klijent = 'DEF' and t.karnet = e.karnet and t.tip = 'S'
        cross join lateral (
            select pg_catalog.sum(c.casova)::int as casova, pg_catalog.sum(c.iznos) as iznos
            from root.karnet_dok_stav c
            where c.klijent = p_klijent and c.godina = p_godina and c.mesec = p_mesec
              and c.radnik = e.radnik and c.tip = 'C'
              and c.sifra::text = any (pg_catalog.string_to_array(
                      pg_catalog.replace(coalesce(t.izraz, ''), ' ', ''), ','))) x
        where x.casova is not null),
    upis as (
        insert into root.karnet_dok_stav as s (klijent, godina, mesec, radnik, sifra, karnet, tip,
                                               vp, casova, cena, stopa, iznos)
        select p_klijent, p_godina, p_mesec, n.radnik, n.sifra, n.karnet, 'S', n.vp, n.casova,
               n.cena, 100, n.iznos
        from novo n
        on conflict (klijent, godina, mesec, radnik, sifra, tip) do update
        set karnet = excluded.karnet, vp = excluded.vp, casova = excluded.casova,
            cena = excluded.cena, stopa = excluded.stopa, iznos = excluded.iznos
        where (s.karnet, s.vp, s.casova, s.cena, s.stopa, s.iznos)
              is distinct from (excluded.karnet, excluded.vp, excluded.casova, excluded.cena,
                                excluded.stopa, excluded.iznos))
    delete from root.karnet_dok_stav s
    using pg_catalog.unnest(p_radnici) e (radnik)
    where s.klijent = p_klijent and s.godina = p_godina and s.mesec = p_mesec
      and s.radnik = e.radnik and s.tip = 'S'
      and not exists (select 1 from novo n where n.radnik = s.radnik and n.sifra = s.sifra);
end;
$function$;
