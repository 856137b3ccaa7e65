-- zpvdb: function funkcije.korisnik_lozinka(text,text)
-- A user changes his own password; another user's only an administrator's session or the
-- installer; the first administrator's once, while the installation flag allows it. The user's
-- other logins and reconnect keys end with the old password (his own change keeps the
-- connection it was made from).
create or replace function funkcije.korisnik_lozinka(p_sifra text, p_password text)
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    if coalesce(pg_catalog.btrim(p_password), '') = '' then
        raise exception 'Lozinka ne sme biti prazna.' using errcode = '22023';
    end if;
    if not (coalesce(prijava.korisnik() = p_sifra, false) or prijava.administrator()
            or zastita.instalater()) then
        update zastita.instalacija set prvi_administrator = false
         where prvi_administrator
           and exists (select 1 from root.korisnik k where k.sifra = p_sifra and k.grupa = '001');
        if not found then
            raise exception 'Lozinku drugog korisnika može da promeni samo administrator.'
                using errcode = '42501';
        end if;
    end if;
    update root.korisnik
       set password = public.crypt(pg_catalog.upper(pg_catalog.btrim(p_password)),
                                   public.gen_salt('bf', 10))
     where sifra = p_sifra;
    perform zastita.prijava_kraj(p_sifra::character(2), coalesce(prijava.korisnik() = p_sifra, false));
end;
$function$;
