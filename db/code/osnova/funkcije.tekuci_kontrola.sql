-- zpvdb: function funkcije.tekuci_kontrola(character,character,character,character)
-- Whether an account row's control digits are MOD 97 of its number, as the account forms check
-- them: the firms' ("I") and the partners' ("P") accounts hold to it (a row without a number
-- passes), the accounts' check holds to it.
create or replace function funkcije.tekuci_kontrola(p_entitet character, p_banka character, p_racun character, p_kb character)
 returns boolean
 language sql
 immutable
as $function$
    select p_entitet not in ('I', 'P') or btrim(coalesce(p_racun, '')) = ''
           or coalesce(p_kb, '') = coalesce(funkcije.modul97(rpad(coalesce(p_banka, ''), 3)
                                                             || lpad(btrim(p_racun), 13, '0')), '-');
$function$;
