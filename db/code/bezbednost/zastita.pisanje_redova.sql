-- zpvdb: function zastita.pisanje_redova()
-- Behind the row trigger zastita_redovi of a table whose rows have writers of their own class
-- (zastita.tabela_razred with a row condition): the rows the program keeps itself (the advance
-- book's posted rows, the registers' receipt lines) take no write of the workstation role, and a
-- module's rows (the partners' accounts) only that of a user whose menu opens the module. The
-- condition is the register's, tested on the row before and after the write.
create or replace function zastita.pisanje_redova()
 returns trigger
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    r record;
    d boolean;
begin
    if current_user = 'zpv_vlasnik' or zastita.instalater() then
        return case when tg_op = 'DELETE' then old else new end;
    end if;
    for r in select t.razred, t.moduli, t.redovi
               from zastita.tabela_razred t
              where t.tabela = case when tg_table_schema ~ '^posl([0-9]{4})?$' then '@SHEMA'
                                    else tg_table_schema::text end || '.' || tg_table_name
                and t.redovi <> '' and t.razred in ('vlasnik', 'modul') and t.politika = '' loop
        continue when r.razred = 'modul' and zastita.modul_dozvoljen(r.moduli);
        d := false;
        if tg_op <> 'INSERT' then
            execute pg_catalog.format('select (%s) is true from (select ($1).*) r', r.redovi) into d using old;
        end if;
        if not d and tg_op <> 'DELETE' then
            execute pg_catalog.format('select (%s) is true from (select ($1).*) r', r.redovi) into d using new;
        end if;
        continue when not d;
        if r.razred = 'vlasnik' then
            raise exception 'Ove redove tabele % vodi sam program: ne menjaju se neposredno (%).',
                            tg_table_name, r.redovi
                using errcode = '42501';
        end if;
        raise exception 'Ove redove tabele % (%) menja samo korisnik s pravom na %.', tg_table_name,
                        r.redovi, pg_catalog.array_to_string(r.moduli, ' ili ')
            using errcode = '42501';
    end loop;
    return case when tg_op = 'DELETE' then old else new end;
end;
$function$;
