-- zpvdb: function funkcije.mb_ispravan(text)
-- A registration number (matični broj): eight digits whose last is the check digit of the first
-- seven (MOD 11, weights 2,7,6,5,4,3,2; 10 and 11 give 0), as the firm and partner forms check it.
-- Digits are read by their codes, so no text can make the check fail with an error.
create or replace function funkcije.mb_ispravan(t text)
 returns boolean
 language sql
 immutable
as $function$
    select coalesce(btrim(t) ~ '^[0-9]{8}$'
                    and (11 - (select sum(u.w * (ascii(substr(btrim(t), u.i::int, 1)) - 48))
                                 from unnest(array[2, 7, 6, 5, 4, 3, 2]) with ordinality u (w, i))::int
                              % 11) % 11 % 10 = ascii(substr(btrim(t), 8, 1)) - 48,
                    false);
$function$;
