-- Side records of a document: its note and the notes of its lines, its component documents,
-- the goods batches of its lines, and the triggers of the document kinds that trigger_exec
-- runs again for one document.

create table root.vd_trigger (
    sifra   text primary key,
    naziv   text,
    -- one statement, run with $1 the firm code and $2 the document id
    sadrzaj text not null
);

create table root.vd_trigger_link (
    vd      char(3) not null,
    vid     char(1) not null,
    -- the second character is the document status the link applies to
    event   text not null,
    sifra   text not null references root.vd_trigger (sifra) on update cascade on delete cascade,
    poredak int,
    primary key (vd, vid, event, sifra)
);

-- Runs one trigger of vd_trigger for a document of the year on the search path. An empty or
-- unknown code is an error, never a silent success.
create function funkcije.trigger_exec(p_kid text, p_dokid text, p_trigger text)
returns void
language plpgsql as $$
declare
    t root.vd_trigger;
begin
    if coalesce(btrim(p_trigger), '') = '' then
        raise exception 'Šifra trigger-a nije zadata.';
    end if;
    select * into t from root.vd_trigger where sifra = btrim(p_trigger);
    if not found then
        raise exception 'Trigger % ne postoji.', btrim(p_trigger);
    end if;
    perform 1 from dokument where kid = p_kid and dokid = p_dokid;
    if not found then
        raise exception 'Dokument % ne postoji.', p_dokid;
    end if;
    execute t.sadrzaj using p_kid, p_dokid;
end;
$$;

-- Every goods line that has batches must hold exactly their quantity.
create function funkcije.serije_provera(p_kid text, p_dokid text)
returns void
language plpgsql as $$
declare
    r record;
begin
    for r in select p.dokstav, p.ulaz + p.izlaz as kol, s.kol as serije
               from rpromet p
               join (select dokstav, sum(ulaz + izlaz) as kol from rpromet_sb
                      where kid = p_kid and dokid = p_dokid group by dokstav) s
                 on s.dokstav = p.dokstav
              where p.kid = p_kid and p.dokid = p_dokid and s.kol <> p.ulaz + p.izlaz
              order by p.dokstav loop
        raise exception 'Stavka %: količina serija % nije jednaka količini stavke %.',
            r.dokstav, r.serije, r.kol;
    end loop;
end;
$$;

-- A batch row takes the number it was given, or the next free one of its line when that is
-- taken meanwhile by another workstation: two users adding batches at once both keep theirs.
create function funkcije.rpromet_sb_stav() returns trigger
language plpgsql as $$
declare
    zauzet bool;
begin
    perform pg_advisory_xact_lock(hashtext(tg_table_schema || '.rpromet_sb'),
                                  hashtext(new.kid || new.dokid || new.dokstav::text));
    execute format('select exists (select 1 from %I.rpromet_sb where kid=$1 and dokid=$2 '
                   'and dokstav=$3 and stav=$4)', tg_table_schema)
        into zauzet using new.kid, new.dokid, new.dokstav, new.stav;
    if new.stav is null or zauzet then
        execute format('select coalesce(max(stav), 0) + 1 from %I.rpromet_sb where kid=$1 '
                       'and dokid=$2 and dokstav=$3', tg_table_schema)
            into new.stav using new.kid, new.dokid, new.dokstav;
    end if;
    return new;
end;
$$;

-- A deleted line takes its note and its batches along.
create function funkcije.stavka_veze() returns trigger
language plpgsql as $$
begin
    execute format('delete from %I.info where kid=$1 and dokid=$2 and dokstav=$3',
                   tg_table_schema) using old.kid, old.dokid, old.dokstav;
    execute format('delete from %I.rpromet_sb where kid=$1 and dokid=$2 and dokstav=$3',
                   tg_table_schema) using old.kid, old.dokid, old.dokstav;
    return null;
end;
$$;

-- A deleted document is no longer anybody's parent: a later document of the same number must
-- not inherit its children.
create function funkcije.dokument_veze() returns trigger
language plpgsql as $$
begin
    execute format('update %I.dokument set lnk_dokid = '''' where kid=$1 and lnk_dokid=$2',
                   tg_table_schema) using old.kid, old.dokid;
    return null;
end;
$$;

-- Notes, components and batches belong to their document and go with it (foreign keys).
select funkcije.ddl_sve_godine($ddl$
create table @SHEMA.info (
    kid      char(3) not null,
    dokid    char(12) not null,
    dokstav  int not null default 0,
    napomena text,
    constraint info_kljuc unique (kid, dokid, dokstav),
    constraint info_dokument foreign key (kid, dokid)
        references @SHEMA.dokument (kid, dokid) on update cascade on delete cascade
);

create table @SHEMA.dok_sastav (
    kid      char(3) not null,
    dokid    char(12) not null,
    tip      text,
    sastavni char(12) not null,
    constraint dok_sastav_kljuc unique (kid, dokid, sastavni),
    constraint dok_sastav_dokument foreign key (kid, dokid)
        references @SHEMA.dokument (kid, dokid) on update cascade on delete cascade,
    constraint dok_sastav_sastavni foreign key (kid, sastavni)
        references @SHEMA.dokument (kid, dokid) on update cascade on delete cascade
);
create index dok_sastav_komponenta on @SHEMA.dok_sastav (kid, sastavni);

create table @SHEMA.rpromet_sb (
    kid     char(3) not null,
    dokid   char(12) not null,
    dokstav int not null,
    stav    int not null,
    magacin char(3),
    sifra   char(6),
    datum   date,
    serija  char(20),
    ulaz    numeric(15,3) default 0,
    izlaz   numeric(15,3) default 0,
    oid     bigint not null default nextval('public.oid_seq') unique,
    constraint rpromet_sb_kljuc unique (kid, dokid, dokstav, stav),
    constraint rpromet_sb_dokument foreign key (kid, dokid)
        references @SHEMA.dokument (kid, dokid) on update cascade on delete cascade
);
create index rpromet_sb_serija on @SHEMA.rpromet_sb (kid, magacin, sifra, serija);

create trigger rpromet_sb_stav before insert on @SHEMA.rpromet_sb
    for each row execute function funkcije.rpromet_sb_stav();
create trigger dokument_veze after delete on @SHEMA.dokument
    for each row execute function funkcije.dokument_veze();
create trigger rpromet_veze after delete on @SHEMA.rpromet
    for each row execute function funkcije.stavka_veze();
create trigger fpromet_veze after delete on @SHEMA.fpromet
    for each row execute function funkcije.stavka_veze();
create trigger kpromet_veze after delete on @SHEMA.kpromet
    for each row execute function funkcije.stavka_veze();
create trigger vpromet_veze after delete on @SHEMA.vpromet
    for each row execute function funkcije.stavka_veze();
create trigger cpromet_veze after delete on @SHEMA.cpromet
    for each row execute function funkcije.stavka_veze();
$ddl$);

-- The triggers every installation has, linked to every installed sub-kind by status: the text
-- of a document for the search on every status, posting when it reaches "N", and the check
-- of the batches of goods lines.
insert into root.vd_trigger (sifra, naziv, sadrzaj) values
    ('PRETRAGA', 'Obnova teksta za pretragu dokumenta',
     'update dokument set info = info where kid = $1 and dokid = $2'),
    ('KONTIRANJE', 'Kontiranje dokumenta', 'select funkcije.kontiranje($1, $2)'),
    ('SERIJE', 'Provera robnih serija', 'select funkcije.serije_provera($1, $2)');

insert into root.vd_trigger_link (vd, vid, event, sifra, poredak)
select v.sifra, v.vid, l.event, l.sifra, l.poredak
from root.vd_vid v
cross join (values ('AU', 'PRETRAGA', 1, false), ('AN', 'KONTIRANJE', 1, false),
                   ('AN', 'PRETRAGA', 2, false), ('AN', 'SERIJE', 3, true),
                   ('AK', 'PRETRAGA', 1, false), ('AK', 'SERIJE', 2, true))
    l (event, sifra, poredak, robni)
where not l.robni or v.klasa in ('R', 'V');
