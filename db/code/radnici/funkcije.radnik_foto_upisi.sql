-- zpvdb: function funkcije.radnik_foto_upisi(text,text,bytea)
-- Stores, replaces or (with no bytes) removes an employee's photo together with its arhiva row,
-- in one statement: a replaced object keeps its oid and is emptied and written in place, and
-- its row is touched in the same transaction, so a failure anywhere keeps the old photo.
-- True when a photo was stored or removed; false for removing a photo that is not there.
create or replace function funkcije.radnik_foto_upisi(p_klijent text, p_sifra text, p_foto bytea)
 returns boolean
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    kljuc text := p_klijent || ':' || p_sifra;
    r record;
    fd int;
    postoji bool;
begin
    if not (p_klijent::bpchar = any (zastita.firme())) or not zastita.modul_dozvoljen('{RADNICI,ZARADE}')
       or not exists (select 1 from root.radnici w where w.klijent = p_klijent and w.sifra = p_sifra) then
        raise exception 'Radnik [%] ne postoji.', p_sifra using errcode = 'no_data_found';
    end if;
    perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('arhiva'), pg_catalog.hashtext('RAD:0000:' || kljuc));
    select a.oid, a.lo_oid into r
    from root.arhiva a
    where a.klijent = 'RAD' and a.godina = '0000' and a.dokid = kljuc and a.naziv = 'FOTO'
    order by a.sifra, a.oid
    limit 1;
    postoji := found and r.lo_oid is not null
               and exists (select 1 from pg_catalog.pg_largeobject_metadata m where m.oid = r.lo_oid);

    if p_foto is null or pg_catalog.length(p_foto) = 0 then
        if not found then
            return false;
        end if;
        if postoji then
            perform pg_catalog.lo_unlink(r.lo_oid);
        end if;
        delete from root.arhiva a
        where a.klijent = 'RAD' and a.godina = '0000' and a.dokid = kljuc and a.naziv = 'FOTO';
        return true;
    end if;

    if postoji then
        fd := pg_catalog.lo_open(r.lo_oid, 393216); -- read and write
        perform pg_catalog.lo_truncate(fd, 0);
        perform pg_catalog.lowrite(fd, p_foto);
        perform pg_catalog.lo_close(fd);
        update root.arhiva set ext = 'JPG' where oid = r.oid;
    elsif found then
        update root.arhiva set lo_oid = pg_catalog.lo_from_bytea(0, p_foto), ext = 'JPG'
        where oid = r.oid;
    else
        insert into root.arhiva (klijent, godina, dokid, sifra, tip, pripada, poredak, naziv, ext, lo_oid)
        values ('RAD', '0000', kljuc, 0, 'I', 0, 0, 'FOTO', 'JPG', pg_catalog.lo_from_bytea(0, p_foto));
    end if;
    return true;
end;
$function$;
