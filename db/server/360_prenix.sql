-- Bank statements imported from the e-banking programs' files: headers and items per business
-- year, the proposals of the items' invoices, the matching, posting as a bank-statement
-- document (kind 300), the e-banking schemas and the menu.

-- A statement of an own account; its items go with it. The items are numbered in the order
-- of the file; the import numbers them itself, other writers get the next number.
select funkcije.ddl_sve_godine($ddl$
create table @SHEMA.inp_izvod (
    kid     char(3) not null,
    objekat char(3) not null,
    vd      char(3) not null default '300',
    broj    char(6) not null,
    dokid   char(12) not null,
    datum   date,
    data    text,
    sema    text,
    oid     bigint not null default nextval('public.oid_seq') unique,
    constraint inp_izvod_kljuc unique (kid, dokid),
    constraint inp_izvod_broj unique (kid, objekat, vd, broj)
);

create table @SHEMA.inp_izvod_stav (
    kid               char(3) not null,
    dokid             char(12) not null,
    dokstav           int not null,
    tip               text,
    id                text,
    strana            char(6),
    naziv             text,
    mesto             text,
    tekuci            text,
    banka             text,
    banka_naziv       text,
    datum             date,
    iznos             numeric(15,2) not null default 0,
    sifra             text,
    svrha             text,
    valuta            char(3),
    mesto_transakcije text,
    vreme_unosa       date,
    valuta_placanja   date,
    model_zaduzenja   text,
    sifra_zaduzenja   text,
    model_odobrenja   text,
    sifra_odobrenja   text,
    entitet           char(1),
    ent_sifra         char(12),
    ent_tekuci        text,
    ent_konto         char(5),
    constraint inp_izvod_stav_kljuc unique (kid, dokid, dokstav),
    constraint inp_izvod_stav_izvod foreign key (kid, dokid)
        references @SHEMA.inp_izvod (kid, dokid) on update cascade on delete cascade
);

-- The open invoice the matching proposes for an item: by the payment reference or by the
-- amount among the counterpart's invoices.
create table @SHEMA.inp_izvod_racun (
    kid       char(3) not null,
    dokid     char(12) not null,
    dokstav   int not null,
    rac_dokid char(12) not null,
    rac_broj  text,
    nacin     char(1) not null check (nacin in ('P', 'I')),
    constraint inp_izvod_racun_kljuc primary key (kid, dokid, dokstav),
    constraint inp_izvod_racun_stavka foreign key (kid, dokid, dokstav)
        references @SHEMA.inp_izvod_stav (kid, dokid, dokstav) on update cascade on delete cascade
);
$ddl$);

create function funkcije.inp_izvod_stav_broj() returns trigger
language plpgsql as $$
begin
    if new.dokstav is null then
        perform pg_advisory_xact_lock(hashtext(tg_table_schema || '.inp_izvod_stav'),
                                      hashtext(new.kid || new.dokid));
        execute format('select coalesce(max(dokstav), 0) + 1 from %I.inp_izvod_stav '
                       'where kid=$1 and dokid=$2', tg_table_schema)
            into new.dokstav using new.kid, new.dokid;
    end if;
    return new;
end;
$$;

select funkcije.ddl_sve_godine($ddl$
create trigger inp_izvod_stav_broj before insert on @SHEMA.inp_izvod_stav
    for each row when (new.dokstav is null) execute function funkcije.inp_izvod_stav_broj();
$ddl$);

-- Statements are documents of kind 300: the firm's and the kind's rights hold for them.
select zastita.pravilo_firme('@SHEMA.inp_izvod', 'kid', 'vd');
select zastita.pravilo_firme('@SHEMA.' || t, 'kid', 'substr(dokid, 4, 3)')
from unnest(array['inp_izvod_stav', 'inp_izvod_racun']) t;

-- A payment reference of model 97: two control digits, then the reference itself; the control
-- is 98 less the remainder of the reference followed by 00 divided by 97. Blanks and dashes
-- do not count.
create function funkcije.poziv97_ispravan(p_poziv text)
returns bool
language sql immutable as $$
    select case when d !~ '^[0-9]{3,}$' then false
                else substr(d, 1, 2)::int = 98 - ((substr(d, 3) || '00')::numeric % 97)::int end
    from (select regexp_replace(coalesce(p_poziv, ''), '[\s-]', '', 'g') as d) x;
$$;

-- What a reference names, for comparing with an invoice number: its digits and letters, in
-- capitals; for model 97 without its control digits; a model 97 reference whose control is
-- wrong names nothing.
create function funkcije.poziv_kljuc(p_model text, p_poziv text)
returns text
language sql immutable as $$
    select case when btrim(coalesce(p_model, '')) = '97' then
                    case when funkcije.poziv97_ispravan(p_poziv)
                         then nullif(substr(regexp_replace(p_poziv, '[\s-]', '', 'g'), 3), '') end
                else nullif(upper(regexp_replace(coalesce(p_poziv, ''), '[^0-9A-Za-z]', '', 'g')), '') end;
$$;

-- Open invoices of a firm in the year on the search path: posted documents with a partner
-- whose ledger rows on the partner leave an amount, less what posted statements paid on them.
-- Positive: the partner owes (a sale); negative: the firm owes.
create function funkcije.izvod_otvoreni(p_kid text)
returns table (dokid char(12), sifra text, rac_broj text, kljuc text, konto char(5), otvoreno numeric)
language plpgsql stable as $$
#variable_conflict use_column
begin
    -- the year's tables are the caller's search path's: they are looked up when it runs
    return query
    select d.dokid, btrim(d.sifra), d.rac_broj,
           nullif(upper(regexp_replace(coalesce(d.rac_broj, ''), '[^0-9A-Za-z]', '', 'g')), ''),
           g.konto, g.iznos - coalesce(p.placeno, 0)
    from dokument d
    join (select x.dokid, min(x.konto)::char(5) as konto, sum(x.dug - x.pot) as iznos
          from gknjiga x where x.kid = p_kid and x.entitet = 'P' and x.vd <> '300'
          group by x.dokid) g on g.dokid = d.dokid
    left join (select f.rac_broj, btrim(f.sifra) as sifra, sum(-f.dug) as placeno
               from fpromet f
               where f.kid = p_kid and f.vd = '300' and f.entitet = 'P' and f.rac_broj <> ''
               group by 1, 2) p on p.rac_broj = d.rac_broj and p.sifra = btrim(d.sifra)
    where d.kid = p_kid and d.entitet = 'P' and d.stt in ('N', 'K') and d.vd <> '300'
      and g.iznos - coalesce(p.placeno, 0) <> 0;
end;
$$;

-- Proposes an open invoice for each item of a statement: first the invoice its reference
-- names (the partner's, when the item is matched to one), else the only open invoice of the
-- matched partner with the item's amount. An item without a partner takes the partner and the
-- ledger account of the invoice its reference names. Earlier proposals are replaced.
-- The open invoices come from a function and the items through the row policies, so the
-- planner cannot know how many there are: a nested loop over thousands of items and a
-- hundred thousand invoices would take minutes, the hash joins take a second.
create function funkcije.izvod_racuni(p_kid text, p_dokid text)
returns int
language plpgsql set enable_nestloop = off as $$
declare
    n int;
begin
    delete from inp_izvod_racun r where r.kid = p_kid and r.dokid = p_dokid;
    -- One statement: the open invoices are read once, with no table, index or statistics
    -- of their own to build for every run.
    with o as materialized (
        select * from funkcije.izvod_otvoreni(p_kid)
    ), s as (
        select i.dokstav, i.entitet, btrim(i.ent_sifra) as sifra,
               case when btrim(i.strana) = 'debit' then -i.iznos else i.iznos end as iznos,
               -- the payee's reference: the firm's own on money in, the supplier's on money out
               funkcije.poziv_kljuc(i.model_odobrenja, i.sifra_odobrenja) as kljuc
        from inp_izvod_stav i where i.kid = p_kid and i.dokid = p_dokid
    ), po_pozivu as (
        select distinct on (s.dokstav) s.dokstav, o.dokid, o.rac_broj, o.sifra, o.konto, 'P'::char(1) as nacin
        from s join o on o.kljuc = s.kljuc
        where s.kljuc is not null and (s.entitet is null or s.entitet = 'P' and o.sifra = s.sifra)
        order by s.dokstav, (o.otvoreno = s.iznos) desc, o.dokid
    ), po_iznosu as (
        select s.dokstav, min(o.dokid) as dokid, min(o.rac_broj) as rac_broj, min(o.sifra) as sifra,
               min(o.konto) as konto, 'I'::char(1) as nacin
        from s join o on o.sifra = s.sifra and o.otvoreno = s.iznos
        where s.entitet = 'P' and not exists (select 1 from po_pozivu p where p.dokstav = s.dokstav)
        group by s.dokstav having count(*) = 1
    ), x as (
        select * from po_pozivu union all select * from po_iznosu
    ), predlog as (
        insert into inp_izvod_racun (kid, dokid, dokstav, rac_dokid, rac_broj, nacin)
        select p_kid, p_dokid, x.dokstav, x.dokid, x.rac_broj, x.nacin from x
        returning 1
    ), partner as (
        update inp_izvod_stav i
        set entitet = 'P', ent_sifra = x.sifra::char(12), ent_konto = x.konto
        from x
        where i.kid = p_kid and i.dokid = p_dokid and i.dokstav = x.dokstav and i.entitet is null
        returning 1
    )
    -- both writes run whole whether read or not
    select count(*) into n from predlog;
    return n;
end;
$$;

-- Posts a matched statement as the bank-statement document of the same id: a line per item
-- on its ledger account and counterpart (with the proposed invoice's number), the bank
-- account against them. Every item must carry its ledger account; a document of that id must
-- not exist yet. Answers the document's id.
create function funkcije.izvod_knjizi(p_kid text, p_dokid text)
returns text
language plpgsql as $$
declare
    h record;
    s record;
    vv record;
begin
    select * into h from inp_izvod where kid = p_kid and dokid = p_dokid for update;
    if not found then
        raise exception 'Izvod % ne postoji.', p_dokid;
    end if;
    select dokstav into s from inp_izvod_stav
    where kid = p_kid and dokid = p_dokid and coalesce(btrim(ent_konto), '') = ''
    order by dokstav limit 1;
    if found then
        raise exception 'Stavka % izvoda % nema konto: izvod nije proknjižen.', s.dokstav, h.broj;
    end if;
    if not exists (select 1 from inp_izvod_stav where kid = p_kid and dokid = p_dokid) then
        raise exception 'Izvod % nema stavki.', h.broj;
    end if;
    if exists (select 1 from dokument d where d.kid = p_kid and d.dokid = p_dokid) then
        raise exception 'Dokument %-%-% već postoji: izvod nije proknjižen.',
            h.objekat, h.vd, h.broj;
    end if;
    select * into vv from root.vd_vid where sifra = h.vd and vid = '0';
    insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra,
                          rac_broj, rac_datum, stt, csd, info)
    select p_kid, h.objekat, h.vd, '0', h.broj, h.dokid,
           coalesce((select m.oj from funkcije.mbroj(p_kid) m
                     where m.tip = vv.mbroj and m.vid = '0' and m.sifra = h.objekat), '000'),
           coalesce(h.datum, current_date), '', '', ltrim(h.broj, '0'), h.datum, 'U', 'RSD',
           'Izvod br. ' || ltrim(h.broj, '0') || ' (' || coalesce(h.sema, '') || ')';
    insert into fpromet (kid, dokid, dokstav, datum, tip, vd, rac_broj, rac_poziv, rac_datum,
                         konto, entitet, sifra, tarifa, stopa, dug)
    select i.kid, i.dokid, i.dokstav, coalesce(i.datum, h.datum), vv.tip, h.vd,
           coalesce(r.rac_broj, ''), btrim(coalesce(i.sifra_odobrenja, '')), coalesce(i.datum, h.datum),
           i.ent_konto, i.entitet, btrim(i.ent_sifra), 0, 0,
           case when btrim(i.strana) = 'debit' then i.iznos else -i.iznos end
    from inp_izvod_stav i
    left join inp_izvod_racun r on r.kid = i.kid and r.dokid = i.dokid and r.dokstav = i.dokstav
    where i.kid = p_kid and i.dokid = p_dokid
    order by i.dokstav;
    -- the status step is the user's, held to his group's rights like any other
    update dokument set stt = 'N' where kid = p_kid and dokid = p_dokid;
    perform funkcije.kontiranje(p_kid, p_dokid);
    return p_dokid;
end;
$$;

-- The e-banking schemas the statement import reads and the payment orders are written for,
-- with the file filters of the import's dialog (HalComWeb takes orders only).
insert into root.uredjaj_model (sifra, naziv, tip, cmd_write) values
    ('E03', 'FX Client', 'EBN', 'FxClient'),
    ('E04', 'SoGe banka', 'EBN', 'SoGeBank'),
    ('E05', 'Raiffeisen banka', 'EBN', 'RaiffBank'),
    ('E06', 'AIK banka', 'EBN', 'AikBank'),
    ('E07', 'Halcom e-bank (UTF-8)', 'EBN', 'HalComU8'),
    ('E08', 'Poštanska štedionica', 'EBN', 'PostBank'),
    ('E09', 'Halcom e-bank (web)', 'EBN', 'HalComWeb')
on conflict do nothing;
update root.uredjaj_model set cmd_read = case
        when cmd_write in ('FxClient', 'OfficeBank', 'SoGeBank', 'RaiffBank', 'AikBank')
            then '{ {"XML izvodi","*.xml"},{"Svi fajlovi","*.*"} }'
        else '{ {"Tekstualni izvodi","*.txt"},{"Svi fajlovi","*.*"} }' end
where tip = 'EBN' and coalesce(cmd_read, '') = '';

-- Menu "Izvodi" with the statement window; the administrators see it.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (3600, 'Iz~vodi', 0, 360, 'M', '', '', ''),
    (3601, 'Uvoz izvoda banke', 3600, 1, 'D', 'PRENIX', 'INPIZVOD', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 3600 and 3601;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));
