-- Password hashes with bcrypt cost 10; a hash of a lower cost is replaced by the next login
-- that proves the password.

create or replace function funkcije.korisnik_lozinka(p_sifra text, p_password text)
returns void
language sql volatile as $$
    update root.korisnik
       set password = public.crypt(upper(btrim(p_password)), public.gen_salt('bf', 10))
     where sifra = p_sifra;
$$;

create or replace function funkcije.login(p_username text, p_password text)
returns setof root.korisnik
language plpgsql volatile as $$
declare
    k root.korisnik;
begin
    -- A wrong name or password gives no row and never an error (an error would log the call).
    select * into k from root.korisnik
     where username = upper(btrim(p_username))
       and password is not null
       and password = public.crypt(upper(btrim(p_password)), password);
    if not found then
        perform set_config('zpv.korisnik', '', false);
        return;
    end if;
    if k.password !~ '^\$2[aby]\$[0-9]{2}\$' or substr(k.password, 5, 2) < '10' then
        perform funkcije.korisnik_lozinka(k.sifra, p_password);
    end if;
    perform set_config('zpv.korisnik', k.sifra, false);
    k.password := null; -- the hash never leaves the server
    return next k;
end;
$$;
