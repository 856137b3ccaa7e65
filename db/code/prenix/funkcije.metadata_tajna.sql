-- zpvdb: function funkcije.metadata_tajna(text)
-- The client secret of a firm the logged-in user works in, for a menu that opens the service.
create or replace function funkcije.metadata_tajna(p_klijent text)
 returns text
 language sql
 stable security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
    select public.pgp_sym_decrypt(w.kod, (select c.kljuc from zastita.kljuc c))
    from zastita.websvc_kod w
    where w.sifra = 'websvc.metadata.' || p_klijent
      and p_klijent::bpchar = any (zastita.firme())
      and zastita.modul_dozvoljen('{PRENIX.EXPMETADATA,PRENIX.INPZPV}');
$function$;
