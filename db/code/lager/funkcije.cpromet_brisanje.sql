-- zpvdb: function funkcije.cpromet_brisanje()
-- Lines of a price change deleted (or its whole document): their items are valued again without
-- them, a change that is left, out of entry, is posted again, and the stock's price is the one
-- the posted price rows left give. The guard refuses it for a
-- posted ("K") change before this runs.
create or replace function funkcije.cpromet_brisanje()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    staro text := funkcije.godina_na_putu(tg_table_schema);
    k record;
begin
    for k in select distinct s.kid, s.dokid from stara s
             join dokument d on d.kid = s.kid and d.dokid = s.dokid
             where d.stt in ('N', 'K')
             order by s.kid, s.dokid loop
        perform funkcije.kontiranje(k.kid, k.dokid);
    end loop;
    for k in select distinct s.kid, s.objekat, s.sifra from stara s
             where s.objekat is not null and s.sifra is not null
             order by s.kid, s.objekat, s.sifra loop
        perform funkcije.lager_iznos(k.kid, k.objekat, k.sifra, null, null);
    end loop;
    -- a posted price row that goes gives the stock the price before it
    perform funkcije.lager_cene(tg_table_schema, array(
        select row(s.kid, s.objekat, s.sifra, s.dokid, s.dokstav, s.trzisna)::funkcije.lager_cena
        from stara s where s.stt in ('N', 'K') and s.objekat is not null and s.sifra is not null));
    if staro is not null then
        perform set_config('search_path', staro, true);
    end if;
    return null;
end;
$function$;
