-- zpvdb: function funkcije.cpromet_cena_izmena()
-- A price-change line that enters or leaves the valued states ("N", "K") or changes its price,
-- object or item revalues that item's stock, once per statement.
create or replace function funkcije.cpromet_cena_izmena()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    p funkcije.lager_cena[] := array(
        select row(n.kid, n.objekat, n.sifra, n.dokid, n.dokstav, n.trzisna)::funkcije.lager_cena
        from nova n join stara s on s.oid = n.oid
        where (n.stt in ('N', 'K')) is distinct from (s.stt in ('N', 'K'))
          and n.objekat is not null and n.sifra is not null
        union all
        select row(n.kid, n.objekat, n.sifra, n.dokid, n.dokstav, n.trzisna)::funkcije.lager_cena
        from nova n join stara s on s.oid = n.oid
        where n.stt in ('N', 'K') and (n.trzisna, n.objekat, n.sifra) is distinct from (s.trzisna, s.objekat, s.sifra)
          and n.objekat is not null and n.sifra is not null);
begin
    if p <> '{}' then
        perform funkcije.lager_cene(tg_table_schema, p);
    end if;
    return null;
end;
$function$;
