-- zpvdb: function prijava.sesija_prava()
-- A session row carries its user's rights from the moment it is written, so the policies read
-- them from the row instead of working them out; a new row also hands its session the sign.
create or replace function prijava.sesija_prava()
 returns trigger
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    z text;
begin
    select p.firme, p.vrste_sve, p.vrste_izuzete, p.sve_firme
      into new.firme, new.vrste_sve, new.vrste_izuzete, new.sve_firme
      from prijava.prava(new.korisnik) p;
    new.mesta_zabranjena := prijava.mesta_zabranjena(new.korisnik);
    new.moduli_zabranjeni := prijava.moduli_zabranjeni(new.korisnik);
    -- A new row is the own session's (only the login's functions write one): it gets the sign.
    -- The setting goes back with the transaction, as the row does.
    if tg_op = 'INSERT' then
        z := pg_catalog.encode(public.gen_random_bytes(32), 'hex');
        new.znak := pg_catalog.sha256(pg_catalog.convert_to(z, 'UTF8'));
        if new.pid = pg_catalog.pg_backend_pid() then
            perform pg_catalog.set_config('zpv.sesija', z, false);
        end if;
    end if;
    return new;
end;
$function$;
revoke all on function prijava.sesija_prava() from public;
