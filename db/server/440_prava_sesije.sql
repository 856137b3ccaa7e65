-- The rights of a logged-in session are found once, when its session row is written, and kept in
-- that row; the policies read them there instead of looking them up in every statement. The row
-- is the owner's: no workstation writes or forges it. A change of the rights (a group's firms or
-- kinds, a user's group or code, a firm added or removed) finds them again for every session, in
-- the transaction that changes them. The lock table below orders that against a login beside
-- it: each finds the rights only after the other has committed, so neither keeps rights read
-- from rows the other was changing.
--
-- The row is the session's while the session holds its sign: a random value the row's trigger
-- hands to the session (the setting "zpv.sesija") and keeps only as a hash. A later connection
-- with the same process id has no sign, and nobody reads another session's, so a row left by a
-- connection that ended without logging out serves nobody. Reading the setting costs a
-- statement less than looking the backend's start up in the activity view.

alter table prijava.sesija
    add column firme bpchar[],
    add column vrste_sve bool,
    add column vrste_izuzete bpchar[],
    add column sve_firme bool,
    add column znak bytea;

-- Only ever locked; the workstation role cannot lock it.
create table prijava.prava_red ();
select zastita.samo_vlasniku('prijava.prava_red');

-- A user's rights as the policies use them: the firms his group is not forbidden
-- (administrators every firm), the group's "*" right to document kinds and the kinds whose own
-- right says otherwise. An unknown user has none.
create function prijava.prava(p_korisnik char(2),
                              out firme bpchar[], out vrste_sve bool, out vrste_izuzete bpchar[],
                              out sve_firme bool)
language plpgsql stable set search_path = pg_catalog, pg_temp as $$
declare
    g char(3);
begin
    firme := '{}';
    vrste_sve := false;
    vrste_izuzete := '{}';
    sve_firme := false;
    select k.grupa into g from root.korisnik k where k.sifra = p_korisnik;
    if not found then
        return;
    end if;
    sve_firme := g = '001';
    select coalesce(pg_catalog.array_agg(c.sifra order by c.sifra), '{}') into firme
    from root.klijenti c
    where g = '001'
       or not exists (select 1 from root.korisnik_grupa_klijent r
                      where r.grupa = g and r.klijent = c.sifra and not r.status);
    select coalesce(r.status, false) into vrste_sve
    from root.korisnik_grupa_vd r where r.grupa = g and r.vd = '*';
    vrste_sve := coalesce(vrste_sve, false);
    select coalesce(pg_catalog.array_agg(l.vd order by l.vd), '{}') into vrste_izuzete
    from root.korisnik_grupa_vd r
    join root.korisnik_grupa_vd l on l.grupa = r.grupa and l.vd <> '*'
                                 and l.status is not null and l.status <> r.status
    where r.grupa = g and r.vd = '*' and r.status is not null;
end;
$$;
revoke all on function prijava.prava(char) from public;

-- Every write of the session table waits for the lock first, before it holds any row.
create function prijava.sesija_red() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    lock table prijava.prava_red in exclusive mode;
    return null;
end;
$$;
revoke all on function prijava.sesija_red() from public;
create trigger prava_red before insert or update or delete on prijava.sesija
    for each statement execute function prijava.sesija_red();

create function prijava.sesija_prava() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
    z text;
begin
    select p.firme, p.vrste_sve, p.vrste_izuzete, p.sve_firme
      into new.firme, new.vrste_sve, new.vrste_izuzete, new.sve_firme
      from prijava.prava(new.korisnik) p;
    -- A new row is the own session's (only the login's functions write one): it gets the sign.
    -- The setting goes back with the transaction, as the row does.
    if tg_op = 'INSERT' then
        z := pg_catalog.encode(public.gen_random_bytes(32), 'hex');
        new.znak := pg_catalog.sha256(pg_catalog.convert_to(z, 'UTF8'));
        if new.pid = pg_catalog.pg_backend_pid() then
            perform pg_catalog.set_config('zpv.sesija', z, false);
        end if;
    end if;
    return new;
end;
$$;
revoke all on function prijava.sesija_prava() from public;
create trigger prava before insert or update on prijava.sesija
    for each row execute function prijava.sesija_prava();

-- The rights changed: every session's are found again. The lock comes first, so the sessions
-- read are those committed by then.
create function prijava.prava_obnovi() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    lock table prijava.prava_red in exclusive mode;
    update prijava.sesija s set korisnik = s.korisnik;
    return null;
end;
$$;
revoke all on function prijava.prava_obnovi() from public;
create trigger prava_sesija after update of grupa, sifra or delete on root.korisnik
    for each statement execute function prijava.prava_obnovi();
create trigger prava_sesija after insert or delete or update of sifra on root.klijenti
    for each statement execute function prijava.prava_obnovi();
create trigger prava_sesija after insert or update or delete on root.korisnik_grupa_klijent
    for each statement execute function prijava.prava_obnovi();
create trigger prava_sesija after insert or update or delete on root.korisnik_grupa_vd
    for each statement execute function prijava.prava_obnovi();

-- Sessions logged in before this file have no sign: they log in again.
update prijava.sesija s set korisnik = s.korisnik;

-- The own session's row. Read only: the workstation role may select it and nothing else (a
-- simple view could otherwise write the row it shows). Two more answers let the policies skip
-- the lists: an administrator sees every firm, a group whose kinds' rights make no exception
-- sees every kind or none, and an administrator of such a group sees every row.
create view prijava.moja_prava as
select s.korisnik, s.firme, s.vrste_sve, s.vrste_izuzete, s.sve_firme,
       case when s.vrste_izuzete = '{}' then s.vrste_sve end as sve_vrste,
       s.sve_firme and s.vrste_izuzete = '{}' and s.vrste_sve as sve
from prijava.sesija s
where s.pid = pg_catalog.pg_backend_pid()
  and s.znak = pg_catalog.sha256(pg_catalog.convert_to(
                   pg_catalog.current_setting('zpv.sesija', true), 'UTF8'));
select zastita.samo_vlasniku('prijava.moja_prava');
do $$
begin
    execute pg_catalog.format('grant select on prijava.moja_prava to %I',
                              pg_catalog.current_setting('zpvdb.role'));
end
$$;
-- The promotion rules' texts read the receipts as their own role, under the same policies.
grant usage on schema prijava to zpv_akcije;
grant select on prijava.moja_prava to zpv_akcije;

create or replace function prijava.korisnik()
returns char(2)
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
declare
    k char(2);
begin
    select m.korisnik into k from prijava.moja_prava m;
    return k;
end;
$$;

-- The server functions' own checks read the rights where the policies do. They run with the
-- caller's rights and without a path of their own (a definer's switch costs more than their
-- one read); they name only the view, by its schema, so no object of the caller's path is
-- found instead.
create or replace function zastita.firme()
returns bpchar[]
language plpgsql stable parallel restricted as $$
declare
    f bpchar[];
begin
    select m.firme into f from prijava.moja_prava m;
    return coalesce(f, '{}');
end;
$$;

create or replace function zastita.vrste_sve()
returns bool
language plpgsql stable parallel restricted as $$
declare
    d bool;
begin
    select m.vrste_sve into d from prijava.moja_prava m;
    return coalesce(d, false);
end;
$$;

create or replace function zastita.vrste_izuzete()
returns bpchar[]
language plpgsql stable parallel restricted as $$
declare
    v bpchar[];
begin
    select m.vrste_izuzete into v from prijava.moja_prava m;
    return coalesce(v, '{}');
end;
$$;

-- The policies take the session's rights when a statement is planned, not when it runs: the
-- functions below are declared immutable, so the planner puts their answers into the plan as
-- constants. An administrator's policy then folds to "true" and leaves nothing to plan or run;
-- a limited user's lists become constant lists (long ones are looked up by hash). Sub-selects
-- of the functions above would be planned and run in every statement for the same answers.
--
-- That is right only while no plan outlives the rights it was made with. A statement sent as
-- text is planned anew every time; a plan that is kept (a prepared statement, a statement of a
-- server function) records the functions it folded and is dropped when one of them changes. So
-- every write of the session table (login, logout, reconnect, a change of anybody's rights)
-- alters the functions, in its own transaction: every session plans again after that commit.
-- Within a transaction a kept plan keeps the rights it was made with, as a read of the row does
-- under a snapshot.
--
-- Each one read of the view, as above, with the answer of a session without a login where the
-- row is missing: the lists empty and the shortcuts null, so no row of a firm is seen. The firm
-- list as text: it is compared with the firm column cast to text, so that no index takes it.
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

-- The rules registered so far: those that pravilo_firme made take its new form, the other
-- sub-selects of the rights the planned calls. None may keep a sub-select.
update zastita.pravilo
   set uslov = pg_catalog.replace(pg_catalog.replace(pg_catalog.replace(pg_catalog.replace(
       pg_catalog.regexp_replace(pg_catalog.regexp_replace(uslov,
       '^([a-z_]+)::text = any \(\(select zastita\.firme\(\)\)::text\[\]\) and '
       '(\(\(.*\)::bpchar = any \(\(select zastita\.vrste_izuzete\(\)\)::bpchar\[\]\)\) <> \(select zastita\.vrste_sve\(\)\))$',
       '(zastita.uslov_sve() or (\1::text = any ((select zastita.firme())::text[]) and '
       'coalesce(zastita.uslov_sve_vrste(), \2)))'),
       '^([a-z_]+)::text = any \(\(select zastita\.firme\(\)\)::text\[\]\)',
       '(zastita.uslov_sve_firme() or \1::text = any ((select zastita.firme())::text[]))'),
       '(select zastita.firme())::text[]', 'zastita.uslov_firme()'),
       '(select zastita.vrste_izuzete())::bpchar[]', 'zastita.uslov_vrste_izuzete()'),
       '(select zastita.vrste_sve())', 'zastita.uslov_vrste_sve()'),
       '(select prijava.korisnik())', 'zastita.uslov_korisnik()');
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
