-- zpvdb: function funkcije.pib_ispravan(text)
-- A Serbian tax number (PIB): nine digits whose last is the check digit of the first eight
-- (ISO 7064, MOD 11,10), as the firm and partner forms check it; the firms' check holds to it.
create or replace function funkcije.pib_ispravan(t text)
 returns boolean
 language plpgsql
 immutable
as $function$
declare
    s text := btrim(t);
    rest int := 10;
    sum int;
begin
    if s is null or s !~ '^[0-9]{9}$' then
        return false;
    end if;
    for i in 1..8 loop
        sum := (substr(s, i, 1)::int + rest) % 10;
        if sum = 0 then
            sum := 10;
        end if;
        rest := (2 * sum) % 11;
    end loop;
    return (11 - rest) % 10 = substr(s, 9, 1)::int;
end;
$function$;
