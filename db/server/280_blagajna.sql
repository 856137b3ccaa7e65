-- Collections: the receipts collectors write at a firm's collection places (cash desks of
-- kind 'L'/'9'), each a cash document "340"/"9" posted to the ledger, recorded and deleted
-- only through the functions below; the monthly bills of the service customers ("400"/"8"
-- natural persons, "401"/"8" legal entities); the menu and the print definitions.

-- The customers' ledger rows carry the payment reference of their document, so a debt can be
-- read per bill; posting writes the document's reference into rac_poziv only.
create function funkcije.gknjiga_poziv() returns trigger
language plpgsql as $$
begin
    new.poziv := new.rac_poziv;
    return new;
end
$$;

-- Receipts are written only by ins_blagajna and go only with their document, both of which
-- run as the owner (a definer function, a cascade); the workstation cannot write them itself.
create function zastita.priznanica_zastita() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
    if not pg_catalog.pg_has_role(current_user, 'zpv_vlasnik', 'USAGE') then
        raise exception 'Priznanice se upisuju samo naplatom, a brišu samo sa svojim dokumentom.'
            using errcode = '42501';
    end if;
    return null;
end
$$;

-- A receipt and its lines belong to their document: deleting the document takes them along,
-- and its ledger rows go by the document's own trigger.
select funkcije.ddl_sve_godine($ddl$
create table @SHEMA.priznanica (
    kid      char(3) not null,
    dokid    char(12) not null,
    broj     text not null,
    objekat  char(3) not null,
    komitent text not null,
    owner_id char(2) default funkcije.log(),
    datum    date not null default current_date,
    vreme    time(0) not null default localtime(0),
    iznos    numeric(15,2) not null check (iznos > 0),
    geo_lati numeric(8,6) not null default 0,
    geo_long numeric(8,6) not null default 0,
    constraint priznanica_kljuc primary key (kid, dokid),
    constraint priznanica_dokument foreign key (kid, dokid)
        references @SHEMA.dokument (kid, dokid) on update cascade on delete cascade
);
create index priznanica_datum on @SHEMA.priznanica (kid, datum, objekat);

-- One line per way of paying: G cash kept, C cheque, K card.
create table @SHEMA.priznanica_stav (
    kid     char(3) not null,
    dokid   char(12) not null,
    dokstav int not null,
    nacin   char(1) not null check (nacin in ('G', 'C', 'K')),
    poziv   text not null default '',
    iznos   numeric(15,2) not null check (iznos > 0),
    constraint priznanica_stav_kljuc primary key (kid, dokid, dokstav),
    constraint priznanica_stav_priznanica foreign key (kid, dokid)
        references @SHEMA.priznanica (kid, dokid) on update cascade on delete cascade
);

create trigger gknjiga_poziv before insert on @SHEMA.gknjiga
    for each row when (new.entitet = 'K' and new.poziv is null)
    execute function funkcije.gknjiga_poziv();
create index gknjiga_poziv on @SHEMA.gknjiga (kid, poziv);

create trigger priznanica_zastita before insert or update or delete on @SHEMA.priznanica
    for each statement execute function zastita.priznanica_zastita();
create trigger priznanica_stav_zastita before insert or update or delete on @SHEMA.priznanica_stav
    for each statement execute function zastita.priznanica_zastita();
$ddl$);

select zastita.pravilo_firme('@SHEMA.priznanica', 'kid', 'substr(dokid, 4, 3)');
select zastita.pravilo_firme('@SHEMA.priznanica_stav', 'kid', 'substr(dokid, 4, 3)');

-- Where the money of a receipt goes besides the cash desk (the kind's account, 24300): cheques
-- and card payments, by the collection place's entity 'L'.
insert into root.ravnik (sifra, naziv, tip, entitet) values
    ('24310', 'Primljeni čekovi građana', 'D', 'L'),
    ('24320', 'Potraživanja po platnim karticama', 'D', 'L'),
    ('61400', 'Prihodi od prodaje usluga na domaćem tržištu', 'P', 'N')
on conflict (sifra) do nothing;
insert into root.ktomodel (entitet, zona, tip, vrsta, konto) values
    ('L', '0', 'I', 'C', '24310'),
    ('L', '0', 'I', 'K', '24320'),
    -- a bill of a service customer: the whole to his receivable
    ('K', '0', 'I', 'R', '20400')
on conflict do nothing;

-- A collection receipt of a firm: one transaction writes the cash document with its lines,
-- posts it, and writes the receipt with a line per way of paying. The amount collected may
-- not exceed what the customer owes (on the bill given, or in all), read under a lock of the
-- customer, so two collectors never take one debt twice. Cash kept = amount - cheque - card;
-- what was handed over above that is change and stays out of the books. The payment is taken
-- where the customer receives the services (his first location with coordinates).
create function zastita.ins_blagajna(p_dokument regclass, p_klijent text, p_mbr text,
                                     p_komitent text, p_poziv text, p_iznos numeric,
                                     p_got numeric, p_cek numeric, p_kar numeric)
returns table (broj text)
language plpgsql volatile security definer set search_path = pg_catalog, pg_temp as $$
declare
    s text := zastita.godina_shema(p_dokument);
    kom record;
    v_konto text;
    v_dug numeric;
    v_dokid text;
    v_broj text;
    v_iznos numeric := pg_catalog.round(coalesce(p_iznos, 0), 2);
    v_got numeric := pg_catalog.round(coalesce(p_got, 0), 2);
    v_cek numeric := pg_catalog.round(coalesce(p_cek, 0), 2);
    v_kar numeric := pg_catalog.round(coalesce(p_kar, 0), 2);
    v_poziv text := pg_catalog.btrim(coalesce(p_poziv, ''));
    v_lati numeric := 0;
    v_long numeric := 0;
begin
    perform zastita.godina_na_putu(s);
    if not zastita.dokumenti_dozvoljeni(p_klijent, array['340'::bpchar]) then
        raise exception 'Firma % ne postoji.', p_klijent using errcode = '42501';
    end if;
    if v_iznos <= 0 then
        raise exception 'Iznos naplate mora biti veći od nule.' using errcode = '22023';
    end if;
    if v_got < 0 or v_cek < 0 or v_kar < 0 then
        raise exception 'Gotovina, ček i kartica ne mogu biti negativni.' using errcode = '22023';
    end if;
    if v_cek + v_kar > v_iznos then
        raise exception 'Ček i kartica zajedno (%) su veći od iznosa naplate (%).',
            v_cek + v_kar, v_iznos using errcode = '22023';
    end if;
    if v_got + v_cek + v_kar < v_iznos then
        raise exception 'Uplaćeno (%) je manje od iznosa naplate (%).',
            v_got + v_cek + v_kar, v_iznos using errcode = '22023';
    end if;
    if not exists (select 1 from funkcije.mbroj(p_klijent) m
                   where m.tip = 'L' and m.vid = '9' and m.sifra = p_mbr::bpchar) then
        raise exception 'Mesto naplate % ne postoji u firmi %.', p_mbr, p_klijent using errcode = '23503';
    end if;
    select k.sifra, k.tip into kom from root.komitenti k
    where k.klijent = p_klijent::bpchar and k.sifra = p_komitent;
    if not found then
        raise exception 'Komitent % ne postoji.', p_komitent using errcode = '23503';
    end if;
    select nullif(pg_catalog.btrim(m.konto), '') into v_konto from root.ktomodel m
    where m.entitet = 'K' and m.tip = kom.tip and m.vrsta = 'R';
    if v_konto is null then
        raise exception 'Nije određen konto potraživanja za tip komitenta "%".', kom.tip;
    end if;

    perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('priznanica'),
                                             pg_catalog.hashtext(p_klijent || ':' || p_komitent));
    select coalesce(sum(g.dug - g.pot), 0) into v_dug from gknjiga g
    where g.kid = p_klijent::bpchar and g.konto = v_konto::bpchar and g.entitet = 'K'
      and g.sifra::text = p_komitent and (v_poziv = '' or g.poziv = v_poziv);
    if v_iznos > v_dug then
        raise exception 'Iznos naplate (%) je veći od duga (%).', v_iznos, v_dug using errcode = '22023';
    end if;

    insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, rac_datum,
                          rac_valuta, rac_poziv, stt, info)
    values (p_klijent, p_mbr, '340', '9', '', '', 'K', p_komitent, current_date, current_date,
            current_date, v_poziv, 'N', 'Naplata komitenta ' || p_komitent)
    returning dokument.dokid, dokument.broj into v_dokid, v_broj;
    insert into fpromet (kid, dokid, dokstav, datum, tip, vd, rac_poziv, rac_datum, konto, entitet,
                         sifra, dug)
    select p_klijent, v_dokid, n, current_date, 'I', '340', v_poziv, current_date, k, e, c, d
    from (values (1, v_konto, 'K', p_komitent, -v_iznos),
                 (2, funkcije.ktomodel_konto('L', '0', 'I', 'C'), 'L', p_mbr, v_cek),
                 (3, funkcije.ktomodel_konto('L', '0', 'I', 'K'), 'L', p_mbr, v_kar)) x (n, k, e, c, d)
    where d <> 0;
    perform zastita.kontiranje_dokumenta(p_klijent, v_dokid);

    select o.geo_lati, o.geo_long into v_lati, v_long from root.komitenti_objekti o
    where o.klijent = p_klijent::bpchar and o.komitent = p_komitent
      and (o.geo_lati <> 0 or o.geo_long <> 0)
    order by o.sifra limit 1;
    insert into priznanica (kid, dokid, broj, objekat, komitent, iznos, geo_lati, geo_long)
    values (p_klijent, v_dokid, v_broj, p_mbr, p_komitent, v_iznos, coalesce(v_lati, 0),
            coalesce(v_long, 0));
    insert into priznanica_stav (kid, dokid, dokstav, nacin, poziv, iznos)
    select p_klijent, v_dokid, pg_catalog.row_number() over (order by x.n), x.nacin, v_poziv, x.iznos
    from (values (1, 'G', v_iznos - v_cek - v_kar), (2, 'C', v_cek), (3, 'K', v_kar)) x (n, nacin, iznos)
    where x.iznos > 0;
    return query select pg_catalog.btrim(v_broj);
end;
$$;
revoke all on function zastita.ins_blagajna(regclass, text, text, text, text, numeric, numeric, numeric, numeric) from public;

-- A receipt goes with its document: the document's lines, ledger rows, the receipt and its
-- lines in one statement. Anything but a receipt of the firm is "not there".
create function zastita.blagajna_brisi(p_dokument regclass, p_klijent text, p_dokid text)
returns void
language plpgsql volatile security definer set search_path = pg_catalog, pg_temp as $$
declare
    s text := zastita.godina_shema(p_dokument);
begin
    perform zastita.godina_na_putu(s);
    if not zastita.dokumenti_dozvoljeni(p_klijent, array['340'::bpchar]) then
        raise exception 'Priznanica % ne postoji.', p_dokid using errcode = '42501';
    end if;
    delete from dokument d
    where d.kid = p_klijent::bpchar and d.dokid = p_dokid::bpchar and d.vd = '340'
      and exists (select 1 from priznanica p where p.kid = d.kid and p.dokid = d.dokid);
    if not found then
        raise exception 'Priznanica % ne postoji.', p_dokid using errcode = '02000';
    end if;
end;
$$;
revoke all on function zastita.blagajna_brisi(regclass, text, text) from public;
do $$
begin
    execute pg_catalog.format('grant execute on function zastita.ins_blagajna(regclass, text, text, '
                              'text, text, numeric, numeric, numeric, numeric) to %I',
                              current_setting('zpvdb.role'));
    execute pg_catalog.format('grant execute on function zastita.blagajna_brisi(regclass, text, text) to %I',
                              current_setting('zpvdb.role'));
end
$$;

-- Both work in the year on the caller's search path.
create function funkcije.ins_blagajna(p_klijent text, p_mbr text, p_komitent text, p_poziv text,
                                      p_iznos numeric, p_got numeric, p_cek numeric, p_kar numeric)
returns table (broj text)
language sql volatile as $$
    select b.broj from zastita.ins_blagajna(pg_catalog.to_regclass('dokument'), p_klijent, p_mbr,
                                            p_komitent, p_poziv, p_iznos, p_got, p_cek, p_kar) b;
$$;
create function funkcije.blagajna_brisi(p_klijent text, p_dokid text)
returns void
language sql volatile as $$
    select zastita.blagajna_brisi(pg_catalog.to_regclass('dokument'), p_klijent, p_dokid);
$$;

-- The monthly bills of natural persons: a services invoice to the customer (entity 'K'), its
-- lines in fpromet (service item, base, VAT), posted to his receivable. Kind "401" for legal
-- entities gets the same sub-kind where the kind is defined.
insert into root.vd (sifra, naziv, mbroj, klasa) values
    ('400', 'Račun - fizička lica', 'M', 'F')
on conflict (sifra) do nothing;
insert into root.vd_vid (sifra, vid, naziv, mbroj, klasa, tip, vrsta, osnov, konto, entitet,
                         placanje, prevoz, valuta, config, model)
select v.sifra, '8', v.naziv, 'M', 'F', 'I', 'R', 'Komunalne usluge', '61400', 'K', '02', '', '15', '', 'F'
from (values ('400', 'Mesečni obračun - fizička lica'), ('401', 'Mesečni obračun - pravna lica')) v (sifra, naziv)
where exists (select 1 from root.vd d where d.sifra = v.sifra)
on conflict (sifra, vid) do nothing;

-- The two hosts of the collectors' map page's script (head script over http, loaded script
-- over https).
insert into root.postavke (sifra, naziv, sadrzaj, pripada, poredak, status) values
    ('mapa', 'Mapa inkasanata', null, null, 28, true),
    ('mapa.skripta', 'Adresa skripte mape u zaglavlju strane', 'maps.googleapis.com', 'mapa', 1, true),
    ('mapa.ucitavanje', 'Adresa skripte mape koja se učitava', 'maps.googleapis.com', 'mapa', 2, true)
on conflict (sifra) do nothing;

insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (2800, 'Komunalna nap~lata', 0, 280, 'M', '', '', ''),
    (2801, 'Naplata dugovanja komitenata', 2800, 1, 'D', 'BLAGAJNA', 'BLAGNAPKOMITENTI', ''),
    (2802, 'Izveštaj inkasanata', 2800, 2, 'D', 'BLAGAJNA', 'INKASANTI', ''),
    (2803, 'Štampa obračuna - fizička lica', 2800, 3, 'D', 'UTILON', 'KOMOBRSTAMPA', '"F"'),
    (2804, 'Štampa obračuna - pravna lica', 2800, 4, 'D', 'UTILON', 'KOMOBRSTAMPA', '"P"'),
    (2805, 'Štampa opomena', 2800, 5, 'D', 'UTILON', 'KOMOPOSTAMPA', ''),
    (2806, 'Štampa IOS obrazaca', 2800, 6, 'D', 'UTILON', 'KOMIOSSTAMPA', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 2800 and 2806;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));
