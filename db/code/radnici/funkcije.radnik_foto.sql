-- zpvdb: function funkcije.radnik_foto(text,text)
-- The photo of an employee the session's user may see: the large object's bytes, null when
-- there is none. Personal data, so only through the firm's rights.
create or replace function funkcije.radnik_foto(p_klijent text, p_sifra text)
 returns bytea
 language plpgsql
 stable security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    o oid;
begin
    if not (p_klijent::bpchar = any (zastita.firme())) or not zastita.modul_dozvoljen('{RADNICI,ZARADE}') then
        return null;
    end if;
    select a.lo_oid into o
    from root.arhiva a
    where a.klijent = 'RAD' and a.godina = '0000' and a.dokid = p_klijent || ':' || p_sifra
      and a.naziv = 'FOTO'
    order by a.sifra, a.oid
    limit 1;
    if o is null or not exists (select 1 from pg_catalog.pg_largeobject_metadata m where m.oid = o) then
        return null;
    end if;
    return pg_catalog.lo_get(o);
end;
$function$;
