-- zpvdb: function funkcije.rpromet_lager_izmena()
-- Changed goods lines move the stock by the difference (the old rows out, the new ones in), once
-- per statement; the stock's own write of the lines' costs moves nothing.
create or replace function funkcije.rpromet_lager_izmena()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    if current_setting('zpv.lager_cena', true) = 'da' then
        return null; -- the stock's own costs
    end if;
    perform funkcije.lager_stavke(tg_table_schema, tg_op, array(
        select row(n.kid, n.dokid, n.dokstav, n.magacin, n.sifra, n.stt, n.tip, n.ulaz, n.izlaz,
                   n.pcena, n.rabprc, 1)::funkcije.lager_stavka from nova n
        union all
        select row(s.kid, s.dokid, s.dokstav, s.magacin, s.sifra, s.stt, s.tip, s.ulaz, s.izlaz,
                   s.pcena, s.rabprc, -1)::funkcije.lager_stavka from stara s));
    return null;
end;
$function$;
