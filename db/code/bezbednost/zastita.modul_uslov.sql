-- zpvdb: function zastita.modul_uslov(text[])
-- The rule a row of one of the modules named keeps to, as the policies write it: folded to
-- true or false when a statement is planned.
create or replace function zastita.modul_uslov(p_moduli text[])
 returns text
 language sql
 immutable
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
    select pg_catalog.format('(zastita.uslov_svi_moduli() or coalesce(not (%L::text[] '
                             'operator(pg_catalog.<@) zastita.uslov_moduli_zabranjeni()), false))',
                             p_moduli);
$function$;
revoke all on function zastita.modul_uslov(text[]) from public;
