-- Demo only: the administrator (user ADMIN, password ADMIN) and two business years copied
-- from the model year schema. A real installation never gets these rows.

insert into root.korisnik (sifra, grupa, username, ime, prezime, status)
values ('01', '001', 'ADMIN', 'Administrator', 'Sistema', true);
select funkcije.korisnik_lozinka('01', 'admin');

do $$
declare
    y text;
    ddl text := funkcije.get_table_ddl('posl', null);
begin
    foreach y in array array['2024', '2025'] loop
        execute format('create schema %I', 'posl' || y);
        if ddl <> '' then
            execute regexp_replace(ddl, '\mposl\.', 'posl' || y || '.', 'g');
        end if;
        insert into public.godina (godina, datum_od, datum_do, br_dana, owner_id)
        select y, (y || '-01-01')::date, funkcije.eoy((y || '-01-01')::date),
               funkcije.eoy((y || '-01-01')::date) - (y || '-01-01')::date + 1, '00';
    end loop;
end;
$$;
