-- zpvdb: function funkcije.dokument_datum_kartica()
-- A document's new date goes to its goods lines (the stock's order). A new date or status
-- changes what the stock held before that date, so the valuation state its items kept from a
-- later date is dropped: their next valuation sums their lines again.
create or replace function funkcije.dokument_datum_kartica()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    bilo text := current_setting('zpv.lager_cena', true);
begin
    if old.datum is distinct from new.datum then
        -- the stock's own write: the line triggers leave it alone
        perform set_config('zpv.lager_cena', 'da', true);
        execute format('update %I.rpromet set dok_datum = $3 where kid = $1 and dokid = $2'
                       ' and dok_datum is distinct from $3', tg_table_schema)
            using new.kid, new.dokid, new.datum;
        perform set_config('zpv.lager_cena', coalesce(bilo, ''), true);
    end if;
    execute format('update %1$I.lager g set obr_datum = null'
                   ' from (select distinct r.kid, r.magacin, r.sifra from %1$I.rpromet r'
                   '       where r.kid = $1 and r.dokid = $2) r'
                   ' where g.kid = r.kid and g.magacin = r.magacin and g.sifra = r.sifra'
                   '   and g.obr_datum > $3', tg_table_schema)
        using new.kid, new.dokid, coalesce(least(old.datum, new.datum), '-infinity');
    return null;
end;
$function$;
