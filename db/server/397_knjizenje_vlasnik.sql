-- The triggers that keep the stock, the line numbers and the line statuses run as the owner:
-- the rows they start from already passed the firm's rules, and checking those rules again for
-- every row they touch made each line entered wait on them. They take the year from the table
-- that fired them and name everything else by its schema, so the path is fixed. Nobody can
-- call a trigger function directly, and whoever may make a year's triggers needs it.
do $$
declare
    f text;
begin
    foreach f in array array[
        'funkcije.stavke_proknjizenog()', 'funkcije.rpromet_lager_unos()',
        'funkcije.rpromet_lager_izmena()', 'funkcije.rpromet_lager_brisanje()',
        'funkcije.cpromet_cena_unos()', 'funkcije.cpromet_cena_izmena()',
        'funkcije.promet_stav()', 'funkcije.stavka_stt()', 'funkcije.dokument_stt_stavke()',
        'funkcije.dokument_datum_lager()']
    loop
        execute format('alter function %s security definer set search_path = pg_catalog, pg_temp', f);
    end loop;
end;
$$;
