-- Rights on the books: the rows are the firm's; the posting writes them, a user only corrects
-- the three amounts of a KEPU row or deletes it, and never changes its audit; the code tables
-- and the rules are the administrators'. The books' menu.

select zastita.pravilo_firme('@SHEMA.kepu', 'kid', 'vd');
select zastita.pravilo_firme('@SHEMA.pk1', 'kid', 'vd');
select zastita.pravilo_firme('@SHEMA.kepu_promena', 'kid');
select zastita.administratorska('root.pdvtip');
select zastita.administratorska('root.pdvzona');
select zastita.administratorska('root.pdvvrsta');
select zastita.administratorska('root.knjiga_pravilo');

-- The workstation's rights on the book tables of every year, also of a year entered later (the
-- year opening copies the tables with the default rights first): whoever the tables were
-- granted to keeps reading them, corrects only a KEPU row's amounts and deletes KEPU rows.
create function funkcije.knjige_prava()
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    t record;
begin
    for t in select c.oid::regclass as tabela, c.relname, a.grantee::regrole as uloga
               from pg_catalog.pg_class c
               join pg_catalog.pg_namespace n on n.oid = c.relnamespace
               cross join lateral pg_catalog.aclexplode(c.relacl) a
              where c.relname in ('kepu', 'pk1', 'kepu_promena') and c.relkind = 'r'
                and (n.nspname = 'posl' or n.nspname in (select 'posl' || g.godina from public.godina g))
                and a.grantee <> c.relowner and a.grantee <> 0
              group by 1, 2, 3 loop
        if t.relname = 'kepu' then
            execute pg_catalog.format('revoke insert, update, truncate on %s from %s', t.tabela, t.uloga);
            execute pg_catalog.format('grant update (zaduzenje, razduzenje, uplata) on %s to %s', t.tabela, t.uloga);
        elsif t.relname = 'pk1' then
            execute pg_catalog.format('revoke insert, update, delete, truncate on %s from %s', t.tabela, t.uloga);
        else
            execute pg_catalog.format('revoke update, delete, truncate on %s from %s', t.tabela, t.uloga);
        end if;
    end loop;
end;
$$;
revoke all on function funkcije.knjige_prava() from public;
select funkcije.knjige_prava();

create function funkcije.knjige_godina_prava()
returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    perform funkcije.knjige_prava();
    return null;
end;
$$;
create trigger knjige_prava after insert on public.godina
    for each statement execute function funkcije.knjige_godina_prava();

insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (2300, 'Kn~jige', 0, 230, 'M', '', '', ''),
    (2301, 'Knjiženje dokumenata', 2300, 1, 'D', 'KNJIGE', 'KNJIZENJE', ''),
    (2302, 'Dnevnik knjiženja', 2300, 2, 'D', 'KNJIGE', 'KNJIGADNEVNIK', ''),
    (2303, 'PDV knjige', 2300, 3, 'D', 'KNJIGE', 'KNJIGAPDV', ''),
    (2304, 'Knjiga avansa', 2300, 4, 'D', 'KNJIGE', 'KNJIGAAVANS', ''),
    (2305, 'KEPU knjiga', 2300, 5, 'D', 'KNJIGE', 'KNJIGAKEPU', ''),
    (2306, 'PK-1 knjiga', 2300, 6, 'D', 'KNJIGE', 'KNJIGAPK1', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 2300 and 2306;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                (select last_value from root.meniji_sifra_seq)));
