-- Supplier documents of the trading partner DIS: the staged headers and lines a day's download
-- or a dispatch-note file fills, the links of the partner's item codes to own items, the
-- firms' access codes kept out of the settings tree, the pickers of the settings and link
-- dialogs, and the menu.

-- A staged document of the partner: one per firm, document id and day. Its lines are written
-- before it in the same transaction (the header sums them), hence the deferred key; deleting
-- a header takes its lines along.
create table root.inp_dis (
    kid      char(3) not null,
    objekat  char(3),
    vd       char(3),
    broj     char(6),
    dokid    char(12) not null,
    datum    date not null,
    nvred    numeric not null default 0,
    rabat    numeric not null default 0,
    osnovica numeric not null default 0,
    pdv      numeric not null default 0,
    pvred    numeric not null default 0,
    oid      bigint not null default nextval('public.oid_seq') unique,
    constraint inp_dis_kljuc unique (kid, dokid, datum)
);
create index inp_dis_dan on root.inp_dis (kid, datum);

create table root.inp_dis_stav (
    kid     char(3) not null,
    dokid   char(12) not null,
    datum   date not null,
    dokstav int not null,
    sifra   char(6),
    naziv   char(30),
    barkod  char(13),
    jm      char(3),
    tarifa  int,
    stopa   numeric,
    kol     numeric,
    ncena   numeric,
    rabprc  numeric,
    rabizn  numeric,
    prenet  numeric,
    dcena   numeric,
    valuta  numeric,
    oid     bigint not null default nextval('public.oid_seq') unique,
    constraint inp_dis_stav_kljuc unique (kid, dokid, datum, dokstav),
    constraint inp_dis_stav_dokument foreign key (kid, dokid, datum)
        references root.inp_dis (kid, dokid, datum) on update cascade on delete cascade
        deferrable initially deferred
);

-- Lines are numbered by the database in the order they are inserted.
create function funkcije.inp_dis_stav_broj() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('root.inp_dis_stav'),
                                             pg_catalog.hashtext(new.kid || new.dokid));
    select coalesce(max(s.dokstav), 0) + 1 into new.dokstav
    from root.inp_dis_stav s
    where s.kid = new.kid and s.dokid = new.dokid and s.datum = new.datum;
    return new;
end;
$$;
create trigger inp_dis_stav_broj before insert on root.inp_dis_stav
    for each row when (new.dokstav is null) execute function funkcije.inp_dis_stav_broj();

select zastita.pravilo_firme('root.' || t, 'kid') from unnest(array['inp_dis', 'inp_dis_stav']) t;

-- The partner's item codes linked to own items, per own catalogue and partner; one partner
-- item may be linked to several own items.
create table root.partneri_art_link (
    art_maska   char(6) not null,
    art_sifra   char(6) not null,
    par_partner char(5) not null,
    par_sifra   char(6) not null,
    oid         bigint not null default nextval('public.oid_seq') unique
);
create index partneri_art_link_partner on root.partneri_art_link (art_maska, par_partner, par_sifra);

-- A firm's access code at the partner's service is a credential: the settings rows keep a
-- mark in its place and the code itself is encrypted with the installation's key, readable
-- only through dis_pristupni_kod by a user of that firm.
create table zastita.websvc_kod (
    sifra text primary key,
    kod   bytea not null
);
select zastita.samo_vlasniku('zastita.websvc_kod');

-- A written code goes into the store and the row keeps the mark; the mark written back keeps
-- the stored code; a blank code removes it.
create function zastita.websvc_kod_cuvanje()
returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    kod text;
begin
    if tg_op = 'DELETE' then
        delete from zastita.websvc_kod w where w.sifra = old.sifra;
        return old;
    end if;
    if new.sifra !~ '^(websvc|soapsvc)\.dis\..' then
        return new;
    end if;
    kod := new.vrednost[1];
    if kod = '*********' then
        return new;
    end if;
    if coalesce(pg_catalog.btrim(kod), '') = '' then
        delete from zastita.websvc_kod w where w.sifra = new.sifra;
        return new;
    end if;
    insert into zastita.websvc_kod (sifra, kod)
    values (new.sifra, public.pgp_sym_encrypt(kod, (select c.kljuc from zastita.kljuc c)))
    on conflict (sifra) do update set kod = excluded.kod;
    new.vrednost[1] := '*********';
    return new;
end;
$$;
create trigger websvc_kod before insert or update of vrednost, sifra on root.postavke
    for each row execute function zastita.websvc_kod_cuvanje();
create trigger websvc_kod_brisanje after delete on root.postavke
    for each row when (old.sifra ~ '^(websvc|soapsvc)\.dis\..')
    execute function zastita.websvc_kod_cuvanje();

-- The access code of a firm the logged-in user works in, as it was written (blanks kept):
-- the service family's row first, the settings dialog's otherwise.
create function funkcije.dis_pristupni_kod(p_klijent text)
returns text
language sql stable security definer set search_path = pg_catalog, pg_temp as $$
    select public.pgp_sym_decrypt(w.kod, (select c.kljuc from zastita.kljuc c))
    from zastita.websvc_kod w
    where w.sifra in ('soapsvc.dis.' || p_klijent, 'websvc.dis.' || p_klijent)
      and p_klijent::bpchar = any (zastita.firme())
    order by w.sifra = 'soapsvc.dis.' || p_klijent desc
    limit 1;
$$;

-- The pickers of the settings dialog (partners, catalogues) and of the link dialog (the items
-- of the configured catalogue).
update root.qklase set lookup = $s$Eval({|o| o:QuerySearch := "select sifra, naziv, 'ID:'||sifra as id from partneri where 'ID:'||sifra=$BUFFER or sifra like $BUFFER||'%' or to_ascii(naziv) ilike to_ascii('%@BUFFER%') order by sifra;", o:QueryReturn := "select 'ID:'||sifra as sifra, naziv from partneri where 'ID:'||sifra=$BUFFER;", o}, TType():New())$s$
 where class = 'sel' and name = 'Partner' and coalesce(btrim(lookup), '') = '';
update root.qklase set lookup = $s$Eval({|q| q:Query := "select naziv, sifra from artikli_msk where coalesce(status, true) order by sifra;", q}, TQuery():New())$s$
 where class = 'qry' and name = 'ArtMaska' and coalesce(btrim(lookup), '') = '';
update root.qklase set lookup = $s$Eval({|o| o:Maska := bMb:Maska, o:QuerySearch := "select sifra, naziv, 'ID:'||sifra as id from artikli where maska=$MASKA and ('ID:'||sifra=$BUFFER or sifra like $BUFFER||'%' or orgsifra=$BUFFER or barkod=$BUFFER or to_ascii(naziv) ilike to_ascii('%@BUFFER%')) order by sifra;", o:QueryReturn := "select 'ID:'||sifra as sifra, naziv from artikli where maska=$MASKA and 'ID:'||sifra=$BUFFER;", o}, TType():New())$s$
 where class = 'sel' and name = 'Artikal' and coalesce(btrim(lookup), '') = '';

-- Menu "Web servisi" with the supplier documents and the list of configured services; the
-- administrators see it.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (3800, '~Web servisi', 0, 380, 'M', '', '', ''),
    (3801, 'Uvoz DIS dokumenata', 3800, 1, 'D', 'PRENIX', 'INPDIS', ''),
    (3802, 'Konfiguracije web servisa', 3800, 2, 'D', 'PRENIX', 'INPZPV', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 3800 and 3802;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));
