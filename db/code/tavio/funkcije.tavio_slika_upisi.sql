-- zpvdb: function funkcije.tavio_slika_upisi(text,text,integer,bytea)
-- Stores (bytes) or removes (null or empty) the picture of an area in one statement: the new
-- object, the row and the old object's unlink land together or not at all. False when there
-- was no picture to remove.
create or replace function funkcije.tavio_slika_upisi(p_klijent text, p_objekat text, p_reon integer, p_slika bytea)
 returns boolean
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    staro oid;
begin
    if not (p_klijent::bpchar = any (zastita.firme())) then
        raise exception 'Reon [%] ne postoji.', p_reon using errcode = 'no_data_found';
    end if;
    -- the areas are the hospitality module's, as the table's writes are
    if not zastita.modul_dozvoljen('{TAVIO}') then
        raise exception 'Slike reona menja samo korisnik s pravom na TAVIO.' using errcode = '42501';
    end if;
    select r.slika into staro from root.tavio_reoni r
    where r.klijent = p_klijent and r.objekat = p_objekat and r.sifra = p_reon
    for update;
    if not found then
        raise exception 'Reon [%] ne postoji.', p_reon using errcode = 'no_data_found';
    end if;
    if p_slika is null or pg_catalog.length(p_slika) = 0 then
        if coalesce(staro, 0) = 0 then
            return false;
        end if;
        update root.tavio_reoni set slika = null
        where klijent = p_klijent and objekat = p_objekat and sifra = p_reon;
    else
        update root.tavio_reoni set slika = pg_catalog.lo_from_bytea(0, p_slika)
        where klijent = p_klijent and objekat = p_objekat and sifra = p_reon;
    end if;
    if coalesce(staro, 0) <> 0
       and exists (select 1 from pg_catalog.pg_largeobject_metadata m where m.oid = staro) then
        perform pg_catalog.lo_unlink(staro);
    end if;
    return true;
end;
$function$;
