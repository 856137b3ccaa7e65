-- zpvdb: function funkcije.kli_sifra_jednom()
-- A firm's code is given once for good: the rows and files left under a deleted firm's code
-- must never pass to another firm that took it.
create or replace function funkcije.kli_sifra_jednom()
 returns trigger
 language plpgsql
as $function$
begin
    if tg_op = 'UPDATE' and new.sifra = old.sifra then
        return new;
    end if;
    if coalesce(btrim(new.sifra), '') = '' then
        new.sifra := funkcije.kli_sledeca_sifra('klijenti_sifre', null, null, 3);
    end if;
    perform pg_advisory_xact_lock(hashtext('kli:klijenti_sifre:'));
    if exists (select 1 from root.klijenti_sifre where sifra = new.sifra) then
        raise exception 'Šifra klijenta [%] je već korišćena; dodeljuje se samo jednom.', btrim(new.sifra)
            using errcode = 'unique_violation';
    end if;
    insert into root.klijenti_sifre (sifra) values (new.sifra);
    return new;
end;
$function$;
