-- zpvdb: function funkcije.artikli_duzina_naziva()
-- The setting "artikli.duzina" (how long an item's name may be) cannot ask for more than
-- the column holds (60): the forms would offer names the table refuses.
create or replace function funkcije.artikli_duzina_naziva()
 returns trigger
 language plpgsql
as $function$
declare
    v_broj text := substring(btrim(coalesce(new.sadrzaj, '')) from '^[0-9]+');
begin
    if new.sifra = 'artikli.duzina' and v_broj is not null and v_broj::numeric > 60 then
        raise exception 'Dužina naziva artikla može biti najviše 60 znakova.' using errcode = 'check_violation';
    end if;
    return new;
end
$function$;
