-- The data rights of users and groups, enforced by the server for the user logged in on the
-- connection: firm rights on every per-firm table, document-kind rights on documents, their
-- lines and postings, status steps by the correcting right (uevent). Each right is one set per
-- query: the policies read it through an initplan "(select ...)", never per row.

-- The firms the logged-in user may work in: every firm his group is not forbidden
-- (administrators every firm); none without a login. PL/pgSQL keeps the plans for the session.
create function zastita.firme()
returns bpchar[]
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
declare
    g char(3);
    f bpchar[];
begin
    select k.grupa into g from root.korisnik k where k.sifra = prijava.korisnik();
    if not found then
        return '{}';
    end if;
    select coalesce(pg_catalog.array_agg(c.sifra order by c.sifra), '{}') into f
    from root.klijenti c
    where g = '001'
       or not exists (select 1 from root.korisnik_grupa_klijent r
                      where r.grupa = g and r.klijent = c.sifra and not r.status);
    return f;
end;
$$;

-- Document kinds as vd_pravo() sees them: the group's "*" right, and the kinds whose own right
-- says otherwise. Without a "*" right no kind is visible.
create function zastita.vrste_sve()
returns bool
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
declare
    d bool;
begin
    select r.status into d
    from root.korisnik k
    join root.korisnik_grupa_vd r on r.grupa = k.grupa and r.vd = '*'
    where k.sifra = prijava.korisnik();
    return coalesce(d, false);
end;
$$;

create function zastita.vrste_izuzete()
returns bpchar[]
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
declare
    v bpchar[];
begin
    select coalesce(pg_catalog.array_agg(l.vd order by l.vd), '{}') into v
    from root.korisnik k
    join root.korisnik_grupa_vd r on r.grupa = k.grupa and r.vd = '*' and r.status is not null
    join root.korisnik_grupa_vd l on l.grupa = k.grupa and l.vd <> '*'
                                 and l.status is not null and l.status <> r.status
    where k.sifra = prijava.korisnik();
    return v;
end;
$$;

-- One policy per protected table. A year table is named "@SHEMA.<table>" and gets its policy
-- in the model year and in every business year, also in a year opened later.
create table zastita.pravilo (
    tabela text primary key,
    uslov  text not null
);

create function zastita.primeni()
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
    p record;
    s text;
    t regclass;
begin
    for p in select * from zastita.pravilo order by tabela loop
        for t in select pg_catalog.to_regclass(case when p.tabela like '@SHEMA.%'
                                                    then pg_catalog.quote_ident(y) || '.'
                                                         || pg_catalog.substr(p.tabela, 8)
                                                    else p.tabela end)
                 from (select 'posl' as y
                       union all select 'posl' || g.godina from public.godina g) y
                 where p.tabela like '@SHEMA.%' or y = 'posl' loop
            continue when t is null;
            execute pg_catalog.format('alter table %s enable row level security', t);
            execute pg_catalog.format('drop policy if exists zastita on %s', t);
            execute pg_catalog.format('create policy zastita on %s using (%s) with check (%s)',
                                      t, p.uslov, p.uslov);
        end loop;
    end loop;
    -- A status step needs the correcting right of the kind for that pair of states (an
    -- administrator's session excepted).
    for s in select 'posl' union all select 'posl' || g.godina from public.godina g loop
        continue when pg_catalog.to_regclass(pg_catalog.quote_ident(s) || '.dokument') is null;
        execute pg_catalog.format('create or replace trigger zastita_stt before update of stt '
                                  'on %I.dokument for each row '
                                  'when (old.stt is distinct from new.stt) '
                                  'execute function zastita.stt_korak()', s);
    end loop;
end;
$$;
revoke all on function zastita.primeni() from public;

-- The policy of a per-firm table: its firm column, and where given the expression naming the
-- document kind of a row.
create function zastita.pravilo_firme(p_tabela text, p_klijent text, p_vrsta text default null)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
    -- Compared as text: a firm list on the leading index column would cost the index its order
    -- (a list of the newest hundred would sort every document of the kind).
    u text := pg_catalog.format('%I::text = any ((select zastita.firme())::text[])', p_klijent);
begin
    if p_vrsta is not null then
        u := u || pg_catalog.format(' and ((%s)::bpchar = any ((select zastita.vrste_izuzete())::bpchar[]))'
                                    ' <> (select zastita.vrste_sve())', p_vrsta);
    end if;
    insert into zastita.pravilo (tabela, uslov) values (p_tabela, u)
    on conflict (tabela) do update set uslov = excluded.uslov;
    perform zastita.primeni();
end;
$$;
revoke all on function zastita.pravilo_firme(text, text, text) from public;

-- The policy of a table whose rows belong to a firm (entitet 'I', id the firm) or a partner.
create function zastita.pravilo_firme_entitet(p_tabela text)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    insert into zastita.pravilo (tabela, uslov)
    values (p_tabela, 'entitet <> ''I'' or id = any ((select zastita.firme())::text[])')
    on conflict (tabela) do update set uslov = excluded.uslov;
    perform zastita.primeni();
end;
$$;
revoke all on function zastita.pravilo_firme_entitet(text) from public;

create function zastita.stt_korak()
returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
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
$$;

-- The registers of firms kept with the settings codebooks; units, contacts and accounts belong
-- to a firm ('I') or to a partner.
select zastita.pravilo_firme('root.' || t, 'klijent')
from unnest(array['komitenti', 'magacini', 'mp', 'mp_grupe', 'radnici', 'sredstva']) t;
select zastita.pravilo_firme_entitet('root.' || t) from unnest(array['oj', 'tekuci']) t;

-- A view reads its tables with the rights of the one who queries it.
alter view root.view_korisnik_mbroj set (security_invoker = true);
alter view root.view_korisnik_grupa_meni set (security_invoker = true);

-- The password of a mail account the logged-in user may send as: his own (an empty firm code)
-- or his identity for a firm he may work in. Asked for at the moment of sending.
create function funkcije.mail_lozinka(p_klijent text)
returns text
language sql stable security definer set search_path = pg_catalog, pg_temp as $$
    select public.pgp_sym_decrypt(m.sifra, (select c.kljuc from zastita.kljuc c))
    from zastita.mail_lozinka m
    where m.korisnik = prijava.korisnik()
      and m.klijent = coalesce(pg_catalog.btrim(p_klijent), '')
      and (m.klijent = '' or m.klijent = any (zastita.firme()));
$$;

-- A business year gets the policies when it is entered (the year opening copies its tables
-- first); the list of years is the administrators'.
create function zastita.godina_prava()
returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    perform zastita.primeni();
    return null;
end;
$$;
create trigger zastita_prava after insert on public.godina
    for each statement execute function zastita.godina_prava();
select zastita.administratorska('public.godina');

select zastita.samo_vlasniku('zastita.pravilo');
