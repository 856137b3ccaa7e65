-- Hand-held terminals and label scales: the terminals of each model, the documents they
-- deliver with their lines, the terminal models with their transfer commands, and the menu.

-- The terminals of a model. Installation data, as the models are: only an administrator
-- changes them.
create table root.uredjaj (
    model char(3) not null,
    sifra char(3) not null,
    naziv text,
    oid   bigint not null default nextval('public.oid_seq') unique,
    primary key (model, sifra)
);

-- A document delivered by a terminal: the model stands where documents hold their object, the
-- terminal where they hold their kind. Its lines go with it.
create table root.inp_scanpal (
    kid     char(3) not null,
    objekat char(3) not null,
    vd      char(3) not null,
    broj    char(6) not null,
    dokid   char(12) not null,
    datum   timestamp,
    info    text,
    oid     bigint not null default nextval('public.oid_seq') unique,
    constraint inp_scanpal_kljuc unique (kid, dokid)
);

create table root.inp_scanpal_stav (
    kid      char(3) not null,
    dokid    char(12) not null,
    dokstav  int not null,
    forma    char(2),
    id       text,
    vrednost numeric(15,3),
    oid      bigint not null default nextval('public.oid_seq') unique,
    constraint inp_scanpal_stav_kljuc unique (kid, dokid, dokstav),
    constraint inp_scanpal_stav_dokument foreign key (kid, dokid)
        references root.inp_scanpal (kid, dokid) on update cascade on delete cascade
);

-- Lines are numbered in the order they arrive (a multi-row insert in its rows' order), under a
-- lock of the document, so two writers never take one number.
create function funkcije.inp_scanpal_stav_broj() returns trigger
language plpgsql as $$
begin
    perform pg_advisory_xact_lock(hashtext('root.inp_scanpal_stav'), hashtext(new.kid || new.dokid));
    select coalesce(max(s.dokstav), 0) + 1 into new.dokstav
    from root.inp_scanpal_stav s where s.kid = new.kid and s.dokid = new.dokid;
    return new;
end;
$$;

create trigger inp_scanpal_stav_broj before insert on root.inp_scanpal_stav
    for each row when (new.dokstav is null) execute function funkcije.inp_scanpal_stav_broj();

select zastita.pravilo_firme('root.' || t, 'kid') from unnest(array['inp_scanpal', 'inp_scanpal_stav']) t;

-- The models' commands name the programs a workstation starts: no workstation changes them.
select zastita.administratorska(t::regclass) from unnest(array['root.uredjaj', 'root.uredjaj_model']) t;

-- The terminal models. SP1 leaves a file the user names (cmd_read and cmd_write are the file
-- dialogs' proposed names); SP2 is read and written by its transfer program in the model's
-- transfer folder: the program, ";", then its arguments, with @EXEC (the transfer folder),
-- @PATH (the firm's folder: its name on reading, its full path on writing), @FILE and @PORT.
-- The program ends with 1 when the transfer succeeded.
insert into root.uredjaj_model (sifra, naziv, tip, cmd_read, cmd_write) values
    ('SP1', 'ScanPal SP1 (fajl)', 'SCP', 'Podaci.dat', 'Artikli.dat'),
    ('SP2', 'ScanPal SP2 (serijski port)', 'SCP', 'sp2prenos;prijem @PORT "@EXEC/@PATH/@FILE"',
     'sp2prenos;slanje @PORT "@PATH/@FILE"');

insert into root.uredjaj (model, sifra, naziv) values
    ('SP1', '001', 'Terminal SP1 - magacin'),
    ('SP2', '001', 'Terminal SP2 - prodavnica');

-- Menu "Skeneri i vage": the terminal documents, the item lists for the terminals and the
-- label scales; the administrators see it.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (3700, '~Skeneri i vage', 0, 370, 'M', '', '', ''),
    (3701, 'ScanPal dokumenta', 3700, 1, 'D', 'PRENIX', 'INPSCANPAL', ''),
    (3702, 'Izvoz artikala u terminale', 3700, 2, 'D', 'PRENIX', 'EXPSCANPAL', ''),
    (3703, 'Izvoz artikala u vage', 3700, 3, 'D', 'PRENIX', 'EXPVAGA', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 3700 and 3703;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));
