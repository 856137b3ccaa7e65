-- zpvdb: function funkcije.dis_pristupni_kod(text)
-- The access code of a firm the logged-in user works in, for a menu that opens the service, as it was written (blanks kept):
-- the service family's row first, the settings dialog's otherwise.
create or replace function funkcije.dis_pristupni_kod(p_klijent text)
 returns text
 language sql
 stable security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
    select public.pgp_sym_decrypt(w.kod, (select c.kljuc from zastita.kljuc c))
    from zastita.websvc_kod w
    where w.sifra in ('soapsvc.dis.' || p_klijent, 'websvc.dis.' || p_klijent)
      and p_klijent::bpchar = any (zastita.firme())
      and zastita.modul_dozvoljen('{PRENIX.INPDIS,PRENIX.INPZPV}')
    order by w.sifra = 'soapsvc.dis.' || p_klijent desc
    limit 1;
$function$;
