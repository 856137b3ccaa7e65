-- zpvdb: function funkcije.zar_dodatak_sum(character,character,character,character,character)
-- Step 6: the allowances the clerk entered (any kind but 'S') are summed into the model's first
-- 'S' kind from 410 up; 402, 404 and 408 are 'S' lines already. So every allowance is counted
-- once in the earnings from allowances, which are all 'S' lines.
create or replace function funkcije.zar_dodatak_sum(p_klijent character, p_godina character, p_mesec character, p_radnik character, p_karnet character)
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    zbir text;
    kol numeric;
    iznos numeric;
begin
    select pg_catalog.count(*), pg_catalog.sum(a.iznos) into kol, iznos
    from root.karnet_dok_dodatak a
    where a.klijent = p_klijent and a.godina = p_godina and a.mesec = p_mesec
      and a.radnik = p_radnik and a.tip <> 'S';
    if kol > 0 then
        select t.sifra into zbir from root.klijenti_karnet_dodatak t
        where t.klijent = 'DEF' and t.karnet = p_karnet and t.tip = 'S' and t.sifra >= '410'
        order by t.sifra limit 1;
        if zbir is null then
            raise exception 'Šablon karneta % nema zbirnu vrstu dodataka (tip S, šifra od 410).', p_karnet
                using errcode = '22023';
        end if;
    end if;
    delete from root.karnet_dok_dodatak a
    where a.klijent = p_klijent and a.godina = p_godina and a.mesec = p_mesec
      and a.radnik = p_radnik and a.tip = 'S' and a.sifra not in ('402', '404', '408')
      and a.sifra is distinct from zbir;
    if kol = 0 then
        return;
    end if;
    perform funkcije.zar_dodatak_upisi(p_klijent, p_godina, p_mesec, p_radnik, zbir, kol, 0,
                                       iznos);
end;
$function$;
