-- zpvdb: function zastita.virmani_zastita()
-- Payment orders are made and removed with their documents, on the server's side only: a
-- workstation changes the amount, reference, accounts and status, what a clerk corrects before
-- the orders go to the bank.
create or replace function zastita.virmani_zastita()
 returns trigger
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    if pg_catalog.pg_has_role(current_user, 'zpv_vlasnik', 'USAGE') then
        return coalesce(new, old);
    end if;
    if tg_op <> 'UPDATE' then
        raise exception 'Virmanski nalozi nastaju i nestaju samo sa svojim dokumentima.'
            using errcode = '42501';
    end if;
    if (new.kid, new.dokid, new.entitet, new.par_sifra, new.rac_broj, new.rac_datum, new.rac_valuta,
        new.dok_poziv, new.pla_sifra, new.pla_svrha, new.osnov, new.oid)
       is distinct from
       (old.kid, old.dokid, old.entitet, old.par_sifra, old.rac_broj, old.rac_datum, old.rac_valuta,
        old.dok_poziv, old.pla_sifra, old.pla_svrha, old.osnov, old.oid) then
        raise exception 'Na virmanskom nalogu se menjaju samo iznos, poziv na broj, računi i status.'
            using errcode = '42501';
    end if;
    return new;
end
$function$;
