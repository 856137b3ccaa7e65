-- zpvdb: function zastita.kontiranje_dokumenta(text,text)
-- Both posting paths hold the mark while they write and then write the books of their
-- documents once, the advance book's included (a document in "U" loses its book rows). A
-- posting inside another one writes its own document's books and leaves the mark to the outer
-- one.
create or replace function zastita.kontiranje_dokumenta(p_klijent text, p_dokid text)
 returns boolean
 language plpgsql
as $function$
declare
    prvi bool := coalesce(zastita.knjige_odlozi(), false);
    knjizen bool;
begin
    select k.knjizen into knjizen from zastita.kontiranje_vise_opste(p_klijent, array[p_dokid]) k;
    if knjizen then
        perform zastita.otkup_nadoknada(p_klijent, p_dokid);
    end if;
    perform funkcije.knjige_obnovi(zastita.knjige_shema(), array[p_klijent::bpchar], array[p_dokid::bpchar]);
    perform zastita.avans_knjiga(p_klijent, array[p_dokid]);
    if prvi then
        perform zastita.knjige_pusti();
    end if;
    return knjizen;
end;
$function$;
revoke all on function zastita.kontiranje_dokumenta(text,text) from public;
