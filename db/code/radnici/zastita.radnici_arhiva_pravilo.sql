-- zpvdb: function zastita.radnici_arhiva_pravilo()
-- When the registry of policies rewrites the attachments' rule, the employees' photo rows get
-- their own rules again (zastita.radnici_arhiva), which the registry does not know.
create or replace function zastita.radnici_arhiva_pravilo()
 returns trigger
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    if new.tabela = 'root.arhiva' then
        perform zastita.radnici_arhiva();
    end if;
    return null;
end;
$function$;
revoke all on function zastita.radnici_arhiva_pravilo() from public;
