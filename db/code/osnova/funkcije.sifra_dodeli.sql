-- zpvdb: function funkcije.sifra_dodeli()
-- A codebook row saved without a code takes the next one (funkcije.sifra_sledeca) here, under a
-- lock on its table (and catalogue) that lasts only to the end of the inserting transaction, so
-- two sessions adding at once never take one code; a code the row brings is kept. Arguments:
-- the code's width, the highest code ('' for the widest number), the catalogue's column.
create or replace function funkcije.sifra_dodeli()
 returns trigger
 language plpgsql
as $function$
declare
    v_kolona text := case when tg_nargs > 2 then tg_argv[2] end;
    v_vrednost text := case when v_kolona is not null then pg_catalog.to_jsonb(new) ->> v_kolona end;
    v_tabela regclass := tg_relid;
    v_kljuc text := tg_table_schema || '.' || tg_table_name;
begin
    if new.sifra is not null and pg_catalog.btrim(new.sifra) <> '' then
        return new;
    end if;
    perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext(v_kljuc),
                                             pg_catalog.hashtext(coalesce(v_vrednost, '')));
    new.sifra := funkcije.sifra_sledeca(v_tabela, tg_argv[0]::integer,
                                        nullif(tg_argv[1], '')::bigint, v_kolona, v_vrednost);
    if new.sifra is null then
        raise exception 'Sve šifre su zauzete: upišite slobodnu šifru.';
    end if;
    return new;
end;
$function$;
