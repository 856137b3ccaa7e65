-- Users, groups and rights: the rights of a group per firm, organisational unit, numbered place
-- and document kind, the users' mail identities per firm, and what these lists read (units,
-- document kinds, the numbered places).

-- Org units of a firm ('I') or a partner ('P'); the settings codebooks may have made it first.
create table if not exists root.oj (
    entitet    char(1) not null,
    id         text not null,
    sifra      char(3) not null default '000',
    naziv      char(30),
    nadredjena char(3),
    tip        char(2),
    adresa     char(30),
    mesto      char(30),
    status     bool default true,
    oid        bigint not null default nextval('public.oid_seq') unique,
    primary key (entitet, id, sifra)
);

create table if not exists root.vd (
    sifra   char(3) primary key,
    naziv   char(30),
    mbroj   char(1),
    hdrform text,
    bdyform text,
    klasa   char(1)
);


-- A right row exists only with a status: no row is "not set" (the policy editor deletes it).
create table root.korisnik_grupa_klijent (
    grupa   char(3) not null references root.korisnik_grupa (sifra) on delete cascade,
    klijent char(3) not null,
    status  bool not null,
    primary key (grupa, klijent)
);

create table root.korisnik_grupa_oj (
    grupa   char(3) not null references root.korisnik_grupa (sifra) on delete cascade,
    klijent char(3) not null,
    oj      char(3) not null,
    status  bool not null,
    primary key (grupa, klijent, oj)
);

create table root.korisnik_grupa_mbroj (
    grupa   char(3) not null references root.korisnik_grupa (sifra) on delete cascade,
    klijent char(3) not null,
    tip     char(1) not null,
    mbroj   char(3) not null,
    status  bool not null,
    primary key (grupa, klijent, tip, mbroj)
);

-- vd "*" is the group's default for every kind.
create table if not exists root.korisnik_grupa_vd (
    grupa  char(3) not null references root.korisnik_grupa (sifra) on delete cascade,
    vd     char(3) not null,
    ievent text,
    uevent text,
    devent text,
    status bool,
    oid    bigint not null default nextval('public.oid_seq') unique,
    unique (grupa, vd)
);

-- One menu right per group and row.
create unique index korisnik_grupa_meni_jedan on root.korisnik_grupa_meni (grupa, meni);

-- The mail sender reads it too and may have made it first.
create table if not exists root.korisnik_identitet (
    korisnik   char(2) not null,
    klijent    char(3) not null,
    acc_server char(50),
    acc_mail   char(50),
    acc_user   char(50),
    acc_pass   char(50),
    acc_port   int,
    acc_ssl    bool,
    primary key (korisnik, klijent)
);

-- Every numbered place of every firm. The firms' own organisational units are the places of
-- type "O"; objects, cash registers and accounts join when their tables exist.
create view root.view_korisnik_mbroj as
select o.id::char(3) as klijent, o.sifra as oj, 'O'::char(1) as tip, 'O'::char(1) as vid,
       o.sifra, o.naziv::text as naziv, o.oid
from root.oj o
where o.entitet = 'I';

-- True when the user logged in on this connection belongs to the administrators' group.
create function funkcije.administrator()
returns bool
language sql stable as $$
    select prijava.administrator();
$$;
