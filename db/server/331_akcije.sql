-- Promotion rules of the firms' retail objects.
create table root.akcije (
    klijent  char(3) not null,
    objekat  char(3) not null,
    sifra    int not null,
    poredak  int not null default 1,
    tip      char(1) not null default 'P',
    naziv    char(40) not null default '',
    poruka   text not null default '',
    tekst    text not null default '',
    upiti    text not null default '',
    uslov    text not null default '',
    iznos    text not null default '',
    kombinuj bool not null default false,
    status   bool not null default false,
    oid      bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, objekat, sifra),
    constraint akcije_tip check (tip in ('P', 'V')),
    -- The rule list reads a percentage as numeric(7,3): a text there would break the object's list.
    constraint akcije_procenat check (
        case when tip = 'P'
             then case when btrim(iznos) ~ '^[0-9]{1,3}(\.[0-9]{1,3})?$'
                       then btrim(iznos)::numeric > 0 and btrim(iznos)::numeric <= 100
                       else false end
             else true end)
);
select zastita.pravilo_firme('root.akcije', 'klijent');

-- A rule's code is the object's highest plus one, taken in the insert under a lock on the
-- object, so two editors saving at once never make one code (whatever code the row brought).
create function funkcije.akcije_sifra()
returns trigger
language plpgsql as $$
begin
    perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('root.akcije'),
                                             pg_catalog.hashtext(new.klijent || new.objekat));
    select coalesce(max(a.sifra), 0) + 1 into new.sifra
    from root.akcije a where a.klijent = new.klijent and a.objekat = new.objekat;
    return new;
end;
$$;
create trigger akcije_sifra before insert on root.akcije
    for each row execute function funkcije.akcije_sifra();

-- The rule texts read a year's receipts as zpv_akcije: a year entered later is granted too.
create function funkcije.akcije_godina()
returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    s text;
begin
    for s in select 'posl' || g.godina from public.godina g loop
        continue when pg_catalog.to_regclass(pg_catalog.quote_ident(s) || '.kasa_stav') is null;
        execute pg_catalog.format('grant usage on schema %I to zpv_akcije', s);
        execute pg_catalog.format('grant select on %I.kasa_dok, %I.kasa_stav to zpv_akcije', s, s);
    end loop;
    return null;
end;
$$;
revoke all on function funkcije.akcije_godina() from public;
create trigger akcije_godina after insert on public.godina
    for each statement execute function funkcije.akcije_godina();

insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (3300, '~Uslovi i akcije', 0, 330, 'M', '', '', ''),
    (3301, 'Akcije maloprodaje', 3300, 1, 'D', 'AKCIJE', 'AKCIJE', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 3300 and 3301;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                (select last_value from root.meniji_sifra_seq)));
