-- zpvdb: function zastita.pisanje_prijava()
-- Behind the statement trigger zastita_prijava of every table: a session nobody is logged in
-- to writes nothing (the owner and the installer excepted), and a logged-in user writes a table
-- only as its writers' class in zastita.tabela_razred allows: one the program keeps itself not
-- at all, a module's only with that module in his menu, a log only by adding rows.
create or replace function zastita.pisanje_prijava()
 returns trigger
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    r record;
    kljuc text;
begin
    -- Checked once per statement; the owner first, the cheapest answer.
    if current_user = 'zpv_vlasnik' then
        return null;
    end if;
    if not exists (select 1 from prijava.moja_prava) then
        if zastita.instalater() then
            return null;
        end if;
        raise exception 'Upis u tabelu % nije dozvoljen bez prijave korisnika.', tg_table_name
            using errcode = '42501';
    end if;
    -- The register's key once, not within the scan: the planner reads the small register
    -- whole, and the key worked out in its condition cost each of its rows a regular
    -- expression.
    kljuc := case when tg_table_schema ~ '^posl([0-9]{4})?$' then '@SHEMA'
                  else tg_table_schema::text end || '.' || tg_table_name;
    for r in select t.razred, t.moduli
               from zastita.tabela_razred t
              where t.tabela = kljuc and t.redovi = '' and t.razred in ('vlasnik', 'modul', 'dnevnik') loop
        continue when (r.razred = 'modul' and zastita.modul_dozvoljen(r.moduli))
                      or (r.razred = 'dnevnik' and tg_op = 'INSERT');
        exit when zastita.instalater();
        if r.razred = 'vlasnik' then
            raise exception 'Podatke tabele % vodi sam program: ne menjaju se neposredno.', tg_table_name
                using errcode = '42501';
        elsif r.razred = 'modul' then
            raise exception 'Podatke tabele % menja samo korisnik s pravom na %.', tg_table_name,
                            pg_catalog.array_to_string(r.moduli, ' ili ')
                using errcode = '42501';
        end if;
        raise exception 'Dnevnik % se samo dopisuje: upisani redovi se ne menjaju i ne brišu.', tg_table_name
            using errcode = '42501';
    end loop;
    return null;
end;
$function$;
