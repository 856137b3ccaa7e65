-- zpvdb: function funkcije.lager_cene(text,funkcije.lager_cena[])
-- The stock rows' selling price follows the price rows of posted documents: for each item a
-- statement's price rows name, the price of the latest posted one (funkcije.cena_zalihe), so a
-- receipt posted to "N" sets its prices and one moved back to entry gives the former ones back.
create or replace function funkcije.lager_cene(p_shema text, p funkcije.lager_cena[])
 returns void
 language plpgsql
as $function$
declare
    staro text := funkcije.godina_na_putu(p_shema);
begin
    -- The items apart first: a filter on the price would otherwise be pushed below the
    -- distinct and look the price up once per price row, each a read of the item's history.
    with artikli as materialized (select distinct n.kid, n.objekat, n.sifra from unnest(p) n)
    insert into lager as g (kid, magacin, sifra, cena)
    select x.kid, x.objekat, x.sifra, x.cena
    from (select n.kid, n.objekat, n.sifra,
                 funkcije.cena_zalihe(n.kid, n.objekat, n.sifra, 'infinity') as cena
          from artikli n) x
    where x.cena is not null
    on conflict (kid, magacin, sifra) do update set cena = excluded.cena
    where g.cena is distinct from excluded.cena;
    if staro is not null then
        perform set_config('search_path', staro, true);
    end if;
end;
$function$;
