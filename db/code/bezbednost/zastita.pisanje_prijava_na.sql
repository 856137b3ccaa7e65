-- zpvdb: function zastita.pisanje_prijava_na(regclass)
-- Puts the login check on one table: the event trigger calls it for a table the owner makes,
-- ddl_sve_godine for a table it adds to the years.
create or replace function zastita.pisanje_prijava_na(p_tabela regclass)
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    execute pg_catalog.format('create or replace trigger zastita_prijava before insert or update '
                              'or delete or truncate on %s for each statement '
                              'execute function zastita.pisanje_prijava()', p_tabela);
end;
$function$;
revoke all on function zastita.pisanje_prijava_na(regclass) from public;
