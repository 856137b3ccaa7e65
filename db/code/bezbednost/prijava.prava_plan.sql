-- zpvdb: function prijava.prava_plan()
-- Kept plans go with the session rows they were made from. Every writer of the session table
-- holds its lock (prava_red) until it commits, so no two of these run at once.
create or replace function prijava.prava_plan()
 returns trigger
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    alter function zastita.uslov_sve() immutable;
    alter function zastita.uslov_sve_firme() immutable;
    alter function zastita.uslov_firme() immutable;
    alter function zastita.uslov_sve_vrste() immutable;
    alter function zastita.uslov_vrste_sve() immutable;
    alter function zastita.uslov_vrste_izuzete() immutable;
    alter function zastita.uslov_korisnik() immutable;
    alter function zastita.uslov_mesta_zabranjena() immutable;
    alter function zastita.uslov_sva_mesta() immutable;
    alter function zastita.uslov_moduli_zabranjeni() immutable;
    alter function zastita.uslov_svi_moduli() immutable;
    return null;
end;
$function$;
revoke all on function prijava.prava_plan() from public;
