-- zpvdb: function funkcije.dokument_datum_godine()
-- A business year's schema holds the documents of that year: a document dated in another year
-- (a payout of 5 January in the old year) would fall out of both years' books.
create or replace function funkcije.dokument_datum_godine()
 returns trigger
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    godina text := pg_catalog.substr(tg_table_schema, 5);
begin
    if godina ~ '^[0-9]{4}$' and pg_catalog.to_char(new.datum, 'YYYY') <> godina then
        raise exception 'Datum dokumenta % nije u poslovnoj godini % (dokument %).',
            pg_catalog.to_char(new.datum, 'DD.MM.YYYY'), godina,
            coalesce(pg_catalog.substr(new.dokid, 1, 3) || '-' || pg_catalog.substr(new.dokid, 4, 3) || '-'
                     || pg_catalog.substr(new.dokid, 7), new.objekat || '-' || new.vd)
            using errcode = 'check_violation';
    end if;
    return new;
end;
$function$;
