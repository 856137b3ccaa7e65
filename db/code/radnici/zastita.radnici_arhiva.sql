-- zpvdb: function zastita.radnici_arhiva()
-- The employees' own policies, made outside the registry: the photo rows of a firm's employees
-- for the users of that firm whose menu opens the employees or the payroll (an installation
-- upgraded from before the module rules gets the firm's rule until they come).
create or replace function zastita.radnici_arhiva()
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    u text := 'pg_catalog.left(dokid, 3) = any (zastita.uslov_firme())';
begin
    if pg_catalog.to_regclass('root.arhiva') is null then
        return;
    end if;
    if pg_catalog.to_regprocedure('zastita.modul_uslov(text[])') is not null then
        u := u || ' and ' || zastita.modul_uslov('{RADNICI,ZARADE}');
    end if;
    u := '(klijent <> ''RAD'' or (' || u || '))';
    drop policy if exists zastita_radnici on root.arhiva;
    execute pg_catalog.format('create policy zastita_radnici on root.arhiva as restrictive using (%s) with check (%s)',
                              u, u);
end;
$function$;
revoke all on function zastita.radnici_arhiva() from public;
