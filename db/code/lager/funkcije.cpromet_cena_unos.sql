-- zpvdb: function funkcije.cpromet_cena_unos()
-- A price-change line written in a valued state ("N", "K") revalues its item's stock at the new
-- price, once per statement.
create or replace function funkcije.cpromet_cena_unos()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    p funkcije.lager_cena[] := array(
        select row(n.kid, n.objekat, n.sifra, n.dokid, n.dokstav, n.trzisna)::funkcije.lager_cena
        from nova n where n.stt in ('N', 'K') and n.objekat is not null and n.sifra is not null);
begin
    if p <> '{}' then
        perform funkcije.lager_cene(tg_table_schema, p);
    end if;
    return null;
end;
$function$;
