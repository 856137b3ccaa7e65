-- zpvdb: function funkcije.zar_cena_casa(numeric,numeric,numeric)
-- The price of an hour line (zar_stavka_casa), for the statements that need only the price.
create or replace function funkcije.zar_cena_casa(p_osnova numeric, p_stopa numeric, p_min numeric)
 returns numeric
 language sql
 immutable
as $function$
    select s.cena from funkcije.zar_stavka_casa(p_osnova, p_stopa, p_min, 0) s;
$function$;
