-- The application shell: firms, the menu tree and its rights, the menu view, the year opening.

create table root.klijenti (
    sifra      char(3) primary key,
    naziv      char(20),
    adresa     char(30),
    mesto      char(20),
    pib        char(13),
    mb         char(10),
    tel        char(12),
    status     bool default true,
    naziv1     char(40),
    naziv2     char(40),
    vlasnik    char(30),
    opstina    char(3) default '   ',
    rb         char(20),
    sd         char(6),
    pdv_obv    char(1) default 'D',
    pdv_obr    int default 0,
    pdv_broj   char(20),
    isplatilac char(1),
    fax        char(12),
    mail       char(50),
    web        char(50),
    oid        bigint not null default nextval('public.oid_seq') unique
);

create sequence root.meniji_sifra_seq;

create table root.meniji (
    sifra     int primary key default nextval('root.meniji_sifra_seq') check (sifra <> 0),
    naziv     char(30),
    pripada   int not null default 0,
    poredak   int,
    tip       char(1),
    lib       char(20),
    interfejs char(100),
    plista    char(200),
    status    bool default true,
    stara     int
);
alter sequence root.meniji_sifra_seq owned by root.meniji.sifra;
create index meniji_pripada on root.meniji (pripada);

create table root.korisnik_grupa_meni (
    grupa  char(3),
    meni   int,
    status bool,
    oid    bigint not null default nextval('public.oid_seq') unique
);
create index korisnik_grupa_meni_grupa on root.korisnik_grupa_meni (grupa, meni);

create function funkcije.meni_vidljiv(p_meni int, p_status bool) returns bool
language sql stable as $$
    select coalesce(p_status, false) and not exists (
        select 1
        from root.korisnik_grupa_meni r
        join root.korisnik k on k.grupa = r.grupa
        where k.sifra = funkcije.log() and r.meni = p_meni and r.status = false)
$$;

-- The rows the group of the user logged in on this connection may see: active rows without a
-- forbidding right; a forbidden or inactive row hides everything below it.
create view root.view_korisnik_grupa_meni as
with recursive vidljivi as (
    select m.*
    from root.meniji m
    where m.pripada = 0 and m.sifra <> 0 and funkcije.meni_vidljiv(m.sifra, m.status)
    union all
    select m.*
    from root.meniji m
    join vidljivi v on m.pripada = v.sifra
    where funkcije.meni_vidljiv(m.sifra, m.status)
)
select * from vidljivi;



-- Opens the year after the newest one from the newest year's schema, in one transaction.
-- Only a user of the administrators' group (001) with the right password may do it.
create function funkcije.godina_otvori(p_username text, p_password text, p_godina text)
returns text
language plpgsql as $$
declare
    v_newest text;
    v_ddl text;
begin
    if not exists (
        select 1 from root.korisnik k
        where k.username = upper(trim(p_username))
          and k.password is not null
          and k.password = public.crypt(upper(trim(p_password)), k.password)
          and k.grupa = '001') then
        raise exception 'Otvaranje poslovne godine je dozvoljeno samo administratoru.'
            using errcode = '42501';
    end if;
    if p_godina is null or p_godina !~ '^[0-9]{4}$' then
        raise exception 'Neispravna poslovna godina: %.', coalesce(p_godina, 'NULL')
            using errcode = '22023';
    end if;
    select max(godina) into v_newest from public.godina;
    if v_newest is null then
        raise exception 'Nema nijedne poslovne godine koja bi poslužila kao uzor.'
            using errcode = '22023';
    end if;
    if p_godina::int <> trim(v_newest)::int + 1 then
        raise exception 'Sledeća poslovna godina je %, ne %.',
            lpad((trim(v_newest)::int + 1)::text, 4, '0'), p_godina using errcode = '22023';
    end if;
    v_ddl := replace(funkcije.get_table_ddl('posl' || trim(v_newest), null),
                     'posl' || trim(v_newest), 'posl' || p_godina);
    execute format('create schema %I', 'posl' || p_godina);
    if coalesce(v_ddl, '') <> '' then
        execute v_ddl;
    end if;
    insert into public.godina (godina, datum_od, datum_do, br_dana, owner_id)
    select p_godina, d, funkcije.eoy(d), (funkcije.eoy(d) - d) + 1, '00'::char(2)
    from (select to_date(p_godina || '0101', 'YYYYMMDD') as d) x;
    return p_godina;
end
$$;
