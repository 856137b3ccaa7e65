-- zpvdb: function funkcije.inp_izvod_stav_broj()
-- A statement item written without a number (not by the import, which numbers them in the file's
-- order) gets its statement's next one under a lock.
create or replace function funkcije.inp_izvod_stav_broj()
 returns trigger
 language plpgsql
as $function$
begin
    if new.dokstav is null then
        perform pg_advisory_xact_lock(hashtext(tg_table_schema || '.inp_izvod_stav'),
                                      hashtext(new.kid || new.dokid));
        execute format('select coalesce(max(dokstav), 0) + 1 from %I.inp_izvod_stav '
                       'where kid=$1 and dokid=$2', tg_table_schema)
            into new.dokstav using new.kid, new.dokid;
    end if;
    return new;
end;
$function$;
