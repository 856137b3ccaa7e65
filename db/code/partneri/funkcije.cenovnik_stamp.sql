-- zpvdb: function funkcije.cenovnik_stamp()
-- A price row says when it was last written, whoever wrote it: the price lists and purchasing
-- show which price is newer.
create or replace function funkcije.cenovnik_stamp()
 returns trigger
 language plpgsql
as $function$
begin
    new.cena_stamp := now();
    return new;
end;
$function$;
