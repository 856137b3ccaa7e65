-- zpvdb: function zastita.stt_korak()
-- A status step needs the group's correcting right of the kind for that pair of states: the
-- program only asks first, so the server must refuse a step it was not asked about.
create or replace function zastita.stt_korak()
 returns trigger
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    dozvola text;
begin
    -- Administrators set the groups' rights themselves: a status repair is theirs anyway.
    if pg_catalog.pg_has_role(current_user, 'zpv_vlasnik', 'USAGE') or prijava.administrator() then
        return new;
    end if;
    select case when l.vd is not null then l.uevent else g.uevent end into dozvola
    from root.korisnik k
    left join root.korisnik_grupa_vd g on g.grupa = k.grupa and g.vd = '*'
    left join root.korisnik_grupa_vd l on l.grupa = k.grupa and l.vd = new.vd
    where k.sifra = prijava.korisnik();
    if coalesce(old.stt, '') || coalesce(new.stt, '')
       = any (pg_catalog.string_to_array(pg_catalog.replace(coalesce(dozvola, ''), ' ', ''), ','))
    then
        return new;
    end if;
    raise exception 'Prelaz dokumenta % iz statusa % u % nije dozvoljen.',
        pg_catalog.btrim(new.dokid), coalesce(old.stt, ''), coalesce(new.stt, '')
        using errcode = '42501';
end;
$function$;
