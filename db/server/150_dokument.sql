-- Documents: the kinds and their definitions (forms, fields, datasets, actions), the numbering
-- places, the headers and line tables of every business year, postings, the full-text table
-- and the right on a document kind.

-- The security subsystem may have made the kinds and their rights first.
-- root.vd is made by 061_bezbednost.sql.
alter table root.vd add column if not exists naziv char(30);
alter table root.vd add column if not exists mbroj char(1);
alter table root.vd add column if not exists hdrform text;
alter table root.vd add column if not exists bdyform text;
alter table root.vd add column if not exists klasa char(1);

-- root.korisnik_grupa_vd is made by 061_bezbednost.sql.

create table root.vd_vid (
    sifra    char(3) not null references root.vd (sifra) on update cascade,
    vid      char(1) not null,
    naziv    text,
    mbroj    char(1),
    klasa    char(1) check (klasa ~ '^[A-Z]$'),
    tip      char(1),
    vrsta    char(1),
    osnov    text,
    konto    char(5),
    entitet  char(1),
    placanje text,
    prevoz   text,
    valuta   text,
    config   text,
    model    text,
    primary key (sifra, vid)
);

create table root.vidovi (
    mbroj char(1) not null,
    vid   char(1) not null,
    naziv text,
    primary key (mbroj, vid)
);

create table root.qquery (
    sifra      text primary key,
    upit       text,
    sum_upit   text,
    kolone     text,
    sum_kolone text
);

create table root.qform (
    sifra    text primary key,
    klasa    text,
    tip      text,
    naziv    text,
    dobefore text,
    doafter  text,
    doinsert text,
    doupdate text,
    dodelete text,
    ds       text
);

create table root.qklase (
    class   char(3) not null,
    name    text not null,
    init    text,
    lookup  text,
    caption text,
    message text,
    picture text,
    primary key (class, name)
);

create table root.qformdef (
    form       text not null references root.qform (sifra) on delete cascade,
    id         int not null,
    class      char(3),
    name       text,
    value      text,
    lookup     text,
    caption    text,
    message    text,
    helpstr    text,
    picture    text,
    dovalid    text,
    onfocusin  text,
    onfocusout text,
    disabled   bool default false,
    primary key (form, id)
);

create table root.qakcije (
    vd            char(3) not null,
    tip           char(1) not null check (tip in ('I', 'E', 'S', 'A')),
    izvor         text not null,
    naziv         text,
    poredak       int,
    forma         text,
    ds            bool,
    ds_hdr_query  text,
    ds_hdr_browse text,
    ds_source     text,
    query         text,
    cl            bool default false,
    cl_rules      text,
    cl_source     text,
    primary key (vd, tip, izvor)
);

-- root.placanja is made by 120_partneri.sql.

create table root.placanja_valute (
    sifra text primary key,
    naziv text
);

create table root.prevoz (
    sifra text primary key,
    naziv text
);

-- Full-text rows of the documents of every year, kept by the trigger on dokument.
create table public.tts (
    klijent char(3) not null,
    godina  char(4) not null,
    dokid   char(12) not null,
    objekat char(3),
    vd      char(3),
    naslov  text,
    opis    text,
    tekst   tsvector,
    primary key (klijent, godina, dokid)
);
create index tts_tekst on public.tts using gin (tekst);
create index tts_vd on public.tts (klijent, vd);

-- The right of the logged-in user's group on a document kind: the group's "*" row is the
-- default, the kind's own row overrides it; without a "*" row no kind is visible.
create function funkcije.vd_pravo(p_vd text)
returns bool
language sql stable as $$
    select coalesce((
        select case when g.status is null then false
                    else coalesce(l.status, g.status) end
        from root.korisnik k
        left join root.korisnik_grupa_vd g on g.grupa = k.grupa and g.vd = '*'
        left join root.korisnik_grupa_vd l on l.grupa = k.grupa and l.vd = p_vd
        where k.sifra = funkcije.log()), false);
$$;

-- The numbering places of a firm: the firm itself, its units, its objects (fiscal registers
-- are not places), its current accounts and its cash desks.
create function funkcije.mbroj(p_klijent text)
returns table (ord int, tip char(1), vid char(1), oj char(3), sifra char(3), naziv text,
               klijent char(3), maska char(6))
language sql stable as $$
    select 1, 'F'::char(1), '0'::char(1), '000'::char(3), '000'::char(3),
           btrim(k.naziv)::text, k.sifra, ''::char(6)
    from root.klijenti k where k.sifra = p_klijent
    union all
    select 2, 'O', '0', o.sifra, o.sifra, btrim(o.naziv)::text, o.id::char(3), ''::char(6)
    from root.oj o where o.entitet = 'I' and o.id = p_klijent and coalesce(o.status, true)
    union all
    select 3, 'M', coalesce(m.vrsta, '0'), coalesce(nullif(m.oj, ''), '000'), m.sifra,
           btrim(m.naziv)::text, m.klijent, coalesce(m.maska, '')
    from root.magacini m
    where m.klijent = p_klijent and coalesce(m.vrsta, '0') <> '9' and coalesce(m.status, true)
    union all
    select case when t.tip = '1' then 5 else 4 end, case when t.tip = '1' then 'L' else 'T' end::char(1),
           case when t.tip = '1' then '9' else '0' end::char(1),
           coalesce(nullif(t.oj, ''), '000'), t.sifra,
           coalesce(nullif(btrim(t.naziv), ''), btrim(t.rn_banka) || '-' || btrim(t.rn_racun)
                    || '-' || btrim(t.rn_kb))::text,
           t.id::char(3), ''::char(6)
    from root.tekuci t
    where t.entitet = 'I' and t.id = p_klijent and coalesce(t.status, true);
$$;

-- A header without a number gets the next one of its firm, place and kind (under a lock, so two
-- sessions never take one number); the id follows from place, kind and number.
create function funkcije.dokument_broj() returns trigger
language plpgsql as $$
declare
    zadnji text;
begin
    if coalesce(btrim(new.broj), '') = '' and coalesce(btrim(new.dokid), '') <> '' then
        new.broj := substr(new.dokid, 7, 6);
    end if;
    if coalesce(btrim(new.broj), '') = '' then
        perform pg_advisory_xact_lock(hashtext(tg_table_schema || '.dokument'),
                                      hashtext(new.kid || new.objekat || new.vd));
        execute format('select max(broj) from %I.dokument where kid=$1 and objekat=$2 and vd=$3',
                       tg_table_schema)
            into zadnji using new.kid, new.objekat, new.vd;
        new.broj := lpad((coalesce(nullif(btrim(zadnji), ''), '0')::int + 1)::text, 6, '0');
    end if;
    if coalesce(btrim(new.dokid), '') = '' then
        new.dokid := new.objekat || new.vd || new.broj;
    end if;
    select coalesce(new.dok_tip, v.tip), coalesce(new.dok_klasa, v.klasa),
           coalesce(new.dok_vrsta, v.vrsta), coalesce(new.dok_osnov, v.osnov)
      into new.dok_tip, new.dok_klasa, new.dok_vrsta, new.dok_osnov
      from (select 1) one left join root.vd_vid v on v.sifra = new.vd and v.vid = new.vid;
    -- (a kind without a definition row keeps what the caller gave)
    return new;
end;
$$;

-- A line without a number gets the next one of its document.
create function funkcije.promet_stav() returns trigger
language plpgsql as $$
begin
    if new.dokstav is null then
        perform pg_advisory_xact_lock(hashtext(tg_table_schema || '.' || tg_table_name),
                                      hashtext(new.kid || new.dokid));
        execute format('select coalesce(max(dokstav), 0) + 1 from %I.%I where kid=$1 and dokid=$2',
                       tg_table_schema, tg_table_name)
            into new.dokstav using new.kid, new.dokid;
    end if;
    return new;
end;
$$;

-- The postings of a deleted document go with it.
create function funkcije.dokument_knjizenja() returns trigger
language plpgsql as $$
begin
    execute format('delete from %I.gknjiga where kid=$1 and dokid=$2', tg_table_schema)
        using old.kid, old.dokid;
    execute format('delete from %I.pdvnalog where kid=$1 and dokid=$2', tg_table_schema)
        using old.kid, old.dokid;
    return null;
end;
$$;

-- The searchable words of a document: kind, number, counterpart, invoice number and note.
-- Both the plain configuration and the session's own go into the vector, so to_tsquery finds
-- the words whichever configuration the connection has. The row is written again only when a
-- word it is made of changed (posting and status steps leave it), and found by its whole key.
create function funkcije.dokument_tts() returns trigger
language plpgsql as $$
declare
    v_godina text := substring(tg_table_schema from '^posl([0-9]{4})$');
    d record;
    v_naslov text;
    v_opis text;
    partner text;
begin
    if v_godina is null then
        return null;
    end if;
    if tg_op = 'UPDATE' and (new.kid, new.dokid, new.objekat, new.vd, new.broj, new.datum, new.entitet,
                             new.sifra, new.rac_broj, new.info)
                            is not distinct from (old.kid, old.dokid, old.objekat, old.vd, old.broj,
                                                  old.datum, old.entitet, old.sifra, old.rac_broj, old.info) then
        return null;
    end if;
    if tg_op in ('UPDATE', 'DELETE') then
        delete from public.tts t
         where t.klijent = old.kid and t.godina = v_godina::bpchar and t.dokid = old.dokid;
    end if;
    if tg_op = 'DELETE' then
        return null;
    end if;
    d := new;
    select btrim(p.naziv) into partner from root.partneri p
     where d.entitet = 'P' and p.sifra = btrim(d.sifra);
    select btrim(v.naziv) || ' ' || d.objekat || '-' || d.vd || '-' || d.broj || ' od '
           || to_char(d.datum, 'DD.MM.YYYY')
      into v_naslov from root.vd v where v.sifra = d.vd;
    v_naslov := coalesce(v_naslov, d.objekat || '-' || d.vd || '-' || d.broj);
    v_opis := concat_ws(', ', partner, nullif('račun ' || btrim(coalesce(d.rac_broj, '')), 'račun '),
                      nullif(btrim(coalesce(d.info, '')), ''));
    insert into public.tts (klijent, godina, dokid, objekat, vd, naslov, opis, tekst)
    values (d.kid, v_godina, d.dokid, d.objekat, d.vd, v_naslov, v_opis,
            to_tsvector('simple', v_naslov || ' ' || coalesce(v_opis, ''))
            || to_tsvector(v_naslov || ' ' || coalesce(v_opis, '')));
    return null;
end;
$$;

-- The year tables. Every name of the year schema is written "@SHEMA", so the opening of a new
-- year copies them.
select funkcije.ddl_sve_godine($ddl$
create table @SHEMA.dokument (
    kid         char(3) not null,
    objekat     char(3) not null,
    vd          char(3) not null,
    vid         char(1) not null default '0',
    broj        char(6) not null,
    dokid       char(12) not null,
    dok_tip     char(1),
    dok_zona    char(1),
    dok_obv     char(1),
    dok_vrsta   char(1),
    dok_osnov   text,
    dok_klasa   char(1),
    oj          char(3),
    konto       char(5),
    entitet     char(1),
    sifra       text,
    datum       date not null default current_date,
    rac_broj    text default '',
    rac_datum   date,
    rac_valuta  date,
    rac_poziv   text,
    otp_datum   date,
    oblik       char(1) not null default 'O',
    stt         char(1) not null default 'U' check (stt in ('U', 'N', 'K')),
    ispravljen  bool not null default false,
    storniran   bool not null default false,
    csd         char(3) default 'RSD',
    valuta      text,
    placanje    text,
    prevoz      text,
    linija      text,
    lnk_dokid   char(12) not null default '',
    dug         numeric(15,2) default 0,
    pot         numeric(15,2) default 0,
    saldo       numeric(15,2) default 0,
    owner_id    char(2) default funkcije.log(),
    owner_stamp timestamp default now(),
    info        text,
    dataniz     numeric[],
    nalog       text not null default '',
    oid         bigint not null default nextval('public.oid_seq') unique,
    constraint dokument_kljuc unique (kid, dokid),
    constraint dokument_dokid check (dokid = objekat || vd || broj)
);
create index dokument_vrsta on @SHEMA.dokument (kid, objekat, vd, broj);
create index dokument_datum on @SHEMA.dokument (kid, objekat, vd, datum);
create index dokument_veza on @SHEMA.dokument (kid, lnk_dokid);

create table @SHEMA.rpromet (
    kid        char(3) not null,
    dokid      char(12) not null,
    dokstav    int not null,
    magacin    char(3),
    sifra      char(6),
    ent_klasa  char(1),
    ent_sifra  char(5),
    tip        char(1),
    stt        char(1),
    vd         char(3),
    datum      date,
    otp_datum  date,
    tarifa     int,
    stopa      numeric default 0,
    ulaz       numeric(15,3) default 0,
    izlaz      numeric(15,3) default 0,
    ncena      numeric(15,6) default 0,
    rabprc     numeric default 0,
    rabizn     numeric default 0,
    zt         text,
    marprc     numeric(15,3) default 0,
    marizn     numeric(15,6) default 0,
    osnovica   numeric(15,6) default 0,
    porez      numeric(15,6) default 0,
    prenet     numeric(15,6) default 0,
    dcena      numeric(15,6) default 0,
    pcena      numeric(15,2) default 0,
    lager_cena numeric default 0,
    valuta     text,
    oid        bigint not null default nextval('public.oid_seq') unique,
    constraint rpromet_kljuc unique (kid, dokid, dokstav),
    constraint rpromet_dokument foreign key (kid, dokid)
        references @SHEMA.dokument (kid, dokid) on update cascade on delete cascade
);
create index rpromet_artikal on @SHEMA.rpromet (kid, magacin, sifra);

create table @SHEMA.fpromet (
    kid        char(3) not null,
    dokid      char(12) not null,
    dokstav    int not null,
    datum      date,
    tip        char(1),
    vd         char(3),
    rac_broj   text,
    rac_poziv  text,
    rac_datum  date,
    rac_valuta date,
    konto      char(5),
    entitet    char(1),
    sifra      text,
    tarifa     int,
    stopa      numeric default 0,
    osnovica   numeric default 0,
    pdv        numeric default 0,
    priznat    numeric default 0,
    dug        numeric(15,2) default 0,
    oid        bigint not null default nextval('public.oid_seq') unique,
    constraint fpromet_kljuc unique (kid, dokid, dokstav),
    constraint fpromet_dokument foreign key (kid, dokid)
        references @SHEMA.dokument (kid, dokid) on update cascade on delete cascade
);

create table @SHEMA.kpromet (
    kid     char(3) not null,
    dokid   char(12) not null,
    dokstav int not null,
    oid     bigint not null default nextval('public.oid_seq') unique,
    constraint kpromet_kljuc unique (kid, dokid, dokstav),
    constraint kpromet_dokument foreign key (kid, dokid)
        references @SHEMA.dokument (kid, dokid) on update cascade on delete cascade
);

create table @SHEMA.vpromet (
    kid     char(3) not null,
    dokid   char(12) not null,
    dokstav int not null,
    oid     bigint not null default nextval('public.oid_seq') unique,
    constraint vpromet_kljuc unique (kid, dokid, dokstav),
    constraint vpromet_dokument foreign key (kid, dokid)
        references @SHEMA.dokument (kid, dokid) on update cascade on delete cascade
);

create table @SHEMA.cpromet (
    kid         char(3) not null,
    dokid       char(12) not null,
    dokstav     int not null,
    tip         char(1),
    entitet     char(1),
    id          char(3),
    objekat     char(3),
    sifra       char(6),
    stt         char(1),
    owner_id    char(2) default funkcije.log(),
    owner_stamp timestamp default now(),
    trzisna     numeric(15,2) default 0,
    planska     numeric(15,2) default 0,
    rabat       numeric(15,3) default 0,
    valuta      int,
    oid         bigint not null default nextval('public.oid_seq') unique,
    constraint cpromet_kljuc unique (kid, dokid, dokstav),
    constraint cpromet_dokument foreign key (kid, dokid)
        references @SHEMA.dokument (kid, dokid) on update cascade on delete cascade
);

create table @SHEMA.gknjiga (
    kid        char(3) not null,
    dokid      char(12) not null,
    dokstav    int,
    datum      date,
    vd         char(3),
    vid        char(1),
    oj         char(3),
    konto      char(5),
    entitet    char(1),
    sifra      char(12),
    rac_broj   text,
    rac_datum  date,
    rac_valuta date,
    rac_poziv  text,
    poziv      text,
    dug        numeric(15,2) default 0,
    pot        numeric(15,2) default 0,
    csd        char(3) default 'RSD',
    kurs       numeric(15,4) default 1,
    devdug     numeric(15,2) default 0,
    devpot     numeric(15,2) default 0,
    stt        char(1),
    oid        bigint not null default nextval('public.oid_seq') unique
);
create index gknjiga_dokument on @SHEMA.gknjiga (kid, dokid);
create index gknjiga_konto on @SHEMA.gknjiga (kid, konto);

create table @SHEMA.pdvnalog (
    kid       char(3) not null,
    dokid     char(12) not null,
    oj        char(3),
    mbroj     char(1),
    objekat   char(3),
    datum     date,
    rac_datum date,
    rac_broj  text,
    entitet   char(1),
    sifra     text,
    vd        char(3),
    vid       char(1),
    tip       char(1),
    zona      char(1),
    obveznik  char(1),
    vrsta     char(1),
    osnov     text,
    tarifa    int,
    stopa     numeric,
    konto     char(5),
    osnovica  numeric(15,2) default 0,
    porez     numeric(15,2) default 0,
    priznat   numeric(15,2) default 0,
    stt       char(1),
    oid       bigint not null default nextval('public.oid_seq') unique
);
create index pdvnalog_dokument on @SHEMA.pdvnalog (kid, dokid);

create trigger dokument_broj before insert on @SHEMA.dokument
    for each row execute function funkcije.dokument_broj();
create trigger dokument_tts after insert or update or delete on @SHEMA.dokument
    for each row execute function funkcije.dokument_tts();
create trigger dokument_knjizenja after delete on @SHEMA.dokument
    for each row execute function funkcije.dokument_knjizenja();
create trigger rpromet_stav before insert on @SHEMA.rpromet
    for each row execute function funkcije.promet_stav();
create trigger fpromet_stav before insert on @SHEMA.fpromet
    for each row execute function funkcije.promet_stav();
create trigger kpromet_stav before insert on @SHEMA.kpromet
    for each row execute function funkcije.promet_stav();
create trigger vpromet_stav before insert on @SHEMA.vpromet
    for each row execute function funkcije.promet_stav();
create trigger cpromet_stav before insert on @SHEMA.cpromet
    for each row execute function funkcije.promet_stav();
$ddl$);
