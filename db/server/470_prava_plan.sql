-- The policies take the session's rights when a statement is planned, not when it runs: the
-- functions below are declared immutable, so the planner puts their answers into the plan as
-- constants. An administrator's policy then folds to "true" and leaves nothing to plan or run;
-- a limited user's lists become constant lists (long ones are looked up by hash). Before, every
-- statement planned and ran up to five sub-selects for the same answers.
--
-- That is right only while no plan outlives the rights it was made with. A statement sent as
-- text is planned anew every time; a plan that is kept (a prepared statement, a statement of a
-- server function) records the functions it folded and is dropped when one of them changes. So
-- every write of the session table (login, logout, reconnect, a change of anybody's rights)
-- alters the functions, in its own transaction: every session plans again after that commit.
-- Within a transaction a kept plan keeps the rights it was made with, as a read of the row does
-- under a snapshot.

-- Each one read of the view, by its schema (no path of their own, no definer switch), with the
-- answer of a session without a login where the row is missing. The firm list as text: it is
-- compared with the firm column cast to text, so that no index takes the list.
do $$
declare
    f record;
begin
    for f in select * from (values
        ('uslov_sve', 'm.sve', 'bool', 'null'),
        ('uslov_sve_firme', 'm.sve_firme', 'bool', 'null'),
        ('uslov_firme', 'm.firme::text[]', 'text[]', '''{}'''),
        ('uslov_sve_vrste', 'm.sve_vrste', 'bool', 'null'),
        ('uslov_vrste_sve', 'm.vrste_sve', 'bool', 'false'),
        ('uslov_vrste_izuzete', 'm.vrste_izuzete', 'bpchar[]', '''{}'''),
        ('uslov_korisnik', 'm.korisnik', 'char(2)', 'null')) v (ime, stupac, tip, prazno) loop
        execute pg_catalog.format(
            'create function zastita.%I() returns %s '
            'language plpgsql immutable parallel restricted as $f$ '
            'declare d %s; '
            'begin select %s into d from prijava.moja_prava m; return coalesce(d, %s); end; $f$',
            f.ime, f.tip, f.tip, f.stupac, f.prazno);
    end loop;
end
$$;

grant execute on function zastita.uslov_sve(), zastita.uslov_sve_firme(), zastita.uslov_firme(),
                          zastita.uslov_sve_vrste(), zastita.uslov_vrste_sve(),
                          zastita.uslov_vrste_izuzete(), zastita.uslov_korisnik() to zpv_akcije;

-- Kept plans go with the session rows they were made from. Every writer of the session table
-- holds its lock (prava_red) until it commits, so no two of these run at once.
create function prijava.prava_plan() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    alter function zastita.uslov_sve() immutable;
    alter function zastita.uslov_sve_firme() immutable;
    alter function zastita.uslov_firme() immutable;
    alter function zastita.uslov_sve_vrste() immutable;
    alter function zastita.uslov_vrste_sve() immutable;
    alter function zastita.uslov_vrste_izuzete() immutable;
    alter function zastita.uslov_korisnik() immutable;
    return null;
end;
$$;
revoke all on function prijava.prava_plan() from public;
create trigger prava_plan after insert or update or delete on prijava.sesija
    for each statement execute function prijava.prava_plan();

-- A rule's text in the planned form.
create function zastita.uslov_plana(p_uslov text)
returns text
language sql immutable set search_path = pg_catalog, pg_temp as $$
    select replace(replace(replace(replace(replace(replace(replace(replace(p_uslov,
        '(select zastita.sve())', 'zastita.uslov_sve()'),
        '(select zastita.sve_firme())', 'zastita.uslov_sve_firme()'),
        '(select zastita.firme()::text[])::text[]', 'zastita.uslov_firme()'),
        '(select zastita.firme())::text[]', 'zastita.uslov_firme()'),
        '(select zastita.sve_vrste())', 'zastita.uslov_sve_vrste()'),
        '(select zastita.vrste_sve())', 'zastita.uslov_vrste_sve()'),
        '(select zastita.vrste_izuzete())::bpchar[]', 'zastita.uslov_vrste_izuzete()'),
        '(select prijava.korisnik())', 'zastita.uslov_korisnik()');
$$;
revoke all on function zastita.uslov_plana(text) from public;

create or replace function zastita.pravilo_firme(p_tabela text, p_klijent text, p_vrsta text default null)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
    -- Compared as text: a firm list on the leading index column would cost the index its order
    -- (a list of the newest hundred would sort every document of the kind).
    u text := pg_catalog.format('(zastita.uslov_sve_firme() or %I::text = any (zastita.uslov_firme()))',
                                p_klijent);
begin
    if p_vrsta is not null then
        u := pg_catalog.format('(zastita.uslov_sve() or (%I::text = any (zastita.uslov_firme()) and '
                               'coalesce(zastita.uslov_sve_vrste(), ((%s)::bpchar = any '
                               '(zastita.uslov_vrste_izuzete())) <> zastita.uslov_vrste_sve())))',
                               p_klijent, p_vrsta);
    end if;
    insert into zastita.pravilo (tabela, uslov) values (p_tabela, u)
    on conflict (tabela) do update set uslov = excluded.uslov;
    perform zastita.primeni();
end;
$$;

create or replace function zastita.pravilo_firme_entitet(p_tabela text)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    insert into zastita.pravilo (tabela, uslov)
    values (p_tabela, 'entitet <> ''I'' or id = any (zastita.uslov_firme())')
    on conflict (tabela) do update set uslov = excluded.uslov;
    perform zastita.primeni();
end;
$$;

-- Every rule registered so far; none may keep a sub-select of the rights.
update zastita.pravilo set uslov = zastita.uslov_plana(uslov);
do $$
declare
    t text;
begin
    select p.tabela into t from zastita.pravilo p
     where p.uslov ~ '\(select (zastita|prijava)\.' limit 1;
    if found then
        raise exception 'rule of % not in the planned form', t;
    end if;
end
$$;
select zastita.primeni();

-- The employees' own policies, made outside the registry.
create or replace function zastita.radnici_arhiva() returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    if pg_catalog.to_regclass('root.arhiva') is null then
        return;
    end if;
    drop policy if exists zastita_radnici on root.arhiva;
    create policy zastita_radnici on root.arhiva as restrictive
        using (klijent <> 'RAD' or pg_catalog.left(dokid, 3) = any (zastita.uslov_firme()))
        with check (klijent <> 'RAD' or pg_catalog.left(dokid, 3) = any (zastita.uslov_firme()));
end;
$$;
select zastita.radnici_arhiva();

alter policy zastita_radnici on root.tekuci
    using (entitet <> 'R' or pg_catalog.left(id, 3) = any (zastita.uslov_firme()))
    with check (entitet <> 'R' or pg_catalog.left(id, 3) = any (zastita.uslov_firme()));
