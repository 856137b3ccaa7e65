-- zpvdb: function funkcije.rpromet_lager_unos()
-- New goods lines bring their quantities and values into the stock, once per statement.
create or replace function funkcije.rpromet_lager_unos()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    perform funkcije.lager_stavke(tg_table_schema, tg_op, array(
        select row(n.kid, n.dokid, n.dokstav, n.magacin, n.sifra, n.stt, n.tip, n.ulaz, n.izlaz,
                   n.pcena, n.rabprc, 1)::funkcije.lager_stavka from nova n));
    return null;
end;
$function$;
