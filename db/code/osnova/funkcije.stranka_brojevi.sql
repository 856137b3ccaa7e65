-- zpvdb: function funkcije.stranka_brojevi()
-- A party's numbers as its form checks them, whoever writes the row: a tax number (pib) or a
-- registration number (mb), the columns the trigger names, is judged only when it is new or
-- changed, so a row stored with an old number can still have another column corrected. A
-- number abroad (VAT zone 3) follows its own country's rules; a natural person or a farm
-- producer (tip F, R) may give a personal number instead. As for the login's guard, the owner
-- and the installer are not judged (the demo's rows go in before they are corrected).
create or replace function funkcije.stranka_brojevi()
 returns trigger
 language plpgsql
as $function$
declare
    novi jsonb := to_jsonb(new);
    stari jsonb := case when tg_op = 'UPDATE' then to_jsonb(old) end;
    osoba boolean := btrim(coalesce(novi ->> 'tip', 'P')) in ('F', 'R');
    kolona text;
    broj text;
begin
    if current_user = 'zpv_vlasnik' or btrim(coalesce(novi ->> 'pdv_zona', '0')) = '3'
       or zastita.instalater() then
        return new;
    end if;
    foreach kolona in array tg_argv loop
        broj := btrim(coalesce(novi ->> kolona, ''));
        continue when broj = '' or (stari is not null
                                    and broj = btrim(coalesce(stari ->> kolona, '')));
        continue when osoba and funkcije.jmbg_check(broj);
        if kolona = 'pib' and not funkcije.pib_ispravan(broj) then
            raise exception 'Pib % nije ispravan: kontrolna cifra se ne slaže.', broj
                using errcode = '23514';
        elsif kolona = 'mb' and not funkcije.mb_ispravan(broj) then
            raise exception 'Matični broj % nije ispravan: kontrolna cifra se ne slaže.', broj
                using errcode = '23514';
        end if;
    end loop;
    return new;
end;
$function$;
