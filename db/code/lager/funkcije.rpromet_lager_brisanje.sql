-- zpvdb: function funkcije.rpromet_lager_brisanje()
-- Deleted goods lines take their quantities and values out of the stock, once per statement.
create or replace function funkcije.rpromet_lager_brisanje()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    perform funkcije.lager_stavke(tg_table_schema, tg_op, array(
        select row(s.kid, s.dokid, s.dokstav, s.magacin, s.sifra, s.stt, s.tip, s.ulaz, s.izlaz,
                   s.pcena, s.rabprc, -1)::funkcije.lager_stavka from stara s));
    return null;
end;
$function$;
