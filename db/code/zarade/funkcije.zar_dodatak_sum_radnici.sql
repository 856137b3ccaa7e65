-- zpvdb: function funkcije.zar_dodatak_sum_radnici(character,character,character,character[],character[])
-- Step 6 for a set of employees of a month, each with his template: the allowances the clerk
-- entered (any kind but 'S') are summed into the template's first 'S' kind from 410 up; 402,
-- 404 and 408 are 'S' lines already. So every allowance is counted once in the earnings from
-- allowances, which are all 'S' lines.
create or replace function funkcije.zar_dodatak_sum_radnici(p_klijent character, p_godina character, p_mesec character, p_radnici character[], p_karneti character[])
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    radnici char(5)[];
    karneti char(3)[];
    zbirovi text[];
    kolicine numeric[];
    iznosi numeric[];
    bez char(3);
    z record;
begin
    select pg_catalog.array_agg(e.radnik), pg_catalog.array_agg(e.karnet),
           pg_catalog.array_agg(case when c.kol > 0 then (
               select t.sifra from root.klijenti_karnet_dodatak t
               where t.klijent = 'DEF' and t.karnet = e.karnet and t.tip = 'S' and t.sifra >= '410'
               order by t.sifra limit 1) end),
           pg_catalog.array_agg(c.kol), pg_catalog.array_agg(c.iznos)
      into radnici, karneti, zbirovi, kolicine, iznosi
    from unnest(p_radnici, p_karneti) e (radnik, karnet)
    cross join lateral (
        select pg_catalog.count(*)::numeric as kol, pg_catalog.sum(a.iznos) as iznos
        from root.karnet_dok_dodatak a
        where a.klijent = p_klijent and a.godina = p_godina and a.mesec = p_mesec
          and a.radnik = e.radnik and a.tip <> 'S') c;
    select u.karnet into bez
    from unnest(karneti, zbirovi, kolicine) u (karnet, zbir, kol)
    where u.kol > 0 and u.zbir is null
    limit 1;
    if found then
        raise exception 'Šablon karneta % nema zbirnu vrstu dodataka (tip S, šifra od 410).', bez
            using errcode = '22023';
    end if;
    delete from root.karnet_dok_dodatak a
    using unnest(radnici, zbirovi) u (radnik, zbir)
    where a.klijent = p_klijent and a.godina = p_godina and a.mesec = p_mesec
      and a.radnik = u.radnik and a.tip = 'S' and a.sifra not in ('402', '404', '408')
      and a.sifra is distinct from u.zbir;
    for z in select u.zbir, pg_catalog.array_agg(u.radnik) as radnici,
                    pg_catalog.array_agg(u.kol) as kolicine, pg_catalog.array_agg(0::numeric) as cene,
                    pg_catalog.array_agg(u.iznos) as iznosi
             from unnest(radnici, zbirovi, kolicine, iznosi) u (radnik, zbir, kol, iznos)
             where u.kol > 0
             group by u.zbir loop
        perform funkcije.zar_dodaci_upisi(p_klijent, p_godina, p_mesec, z.zbir, z.radnici,
                                          z.kolicine, z.cene, z.iznosi);
    end loop;
end;
$function$;
