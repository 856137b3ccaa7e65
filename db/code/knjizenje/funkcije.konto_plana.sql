-- zpvdb: function funkcije.konto_plana(text)
-- The account a line form stores: an analytic account (five digits) of the chart of accounts,
-- so the statements find its group and the inquiries its name. Answers the code, else refuses.
create or replace function funkcije.konto_plana(p_konto text)
 returns character
 language plpgsql
 stable
as $function$
declare
    k character(5);
begin
    if nullif(btrim(coalesce(p_konto, '')), '') is null then
        raise exception 'Konto nije zadat.' using errcode = 'check_violation';
    end if;
    select r.sifra into k from root.ravnik r where r.sifra = btrim(p_konto)::bpchar;
    if not found then
        raise exception 'Konto % ne postoji u kontnom planu.', btrim(p_konto) using errcode = 'check_violation';
    end if;
    if length(btrim(k)) <> 5 then
        raise exception 'Konto % nije analitički: knjiži se samo na konto od pet cifara.', btrim(k)
            using errcode = 'check_violation';
    end if;
    return k;
end;
$function$;
