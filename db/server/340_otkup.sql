-- Produce purchase from farmers: the purchase kind "104" (purchase lists and packaging lists of
-- an object of kind 1, 2 or 3), the farmers' account 43510 and the account of the flat-rate
-- VAT compensation paid to them, the posting of that compensation, and the menu.

insert into root.ravnik (sifra, naziv, tip, entitet) values
    ('10100', 'Materijal na zalihi', 'D', 'N'),
    ('27400', 'PDV nadoknada poljoprivrednicima', 'D', 'N'),
    ('43510', 'Dobavljači - poljoprivredni proizvođači', 'P', 'P')
on conflict (sifra) do nothing;

insert into root.vd (sifra, naziv, mbroj, hdrform, bdyform, klasa) values
    ('104', 'Otkup od poljoprivrednika', 'M', 'HDR_RU', 'STV_RU', 'R')
on conflict (sifra) do nothing;

-- Sub-kind per object kind; `vrsta` "O" picks the farmers' account and the compensation's.
insert into root.vd_vid (sifra, vid, naziv, mbroj, klasa, tip, vrsta, osnov, konto, entitet,
                         placanje, prevoz, valuta, config, model) values
    ('104', '1', 'Otkup - maloprodaja', 'M', 'R', 'U', 'O', 'Otkup', '13400', 'P', '01', '01', '00', '', 'R'),
    ('104', '2', 'Otkup - veleprodaja', 'M', 'R', 'U', 'O', 'Otkup', '13200', 'P', '01', '01', '00', '', 'R'),
    ('104', '3', 'Otkup - sirovine', 'M', 'R', 'U', 'O', 'Otkup', '10100', 'P', '01', '01', '00', '', 'R')
on conflict (sifra, vid) do nothing;

insert into root.ktomodel (entitet, zona, tip, vrsta, konto) values
    ('P', '0', 'U', 'O', '43510'),
    ('F', '0', 'U', 'O', '27400')
on conflict (entitet, zona, tip, vrsta) do nothing;

-- One row per document of a year, keyed as the document: the object and the counterpart that
-- the purchase and packaging lists record for it. The insert of a document makes the row, its
-- deletion takes it away.
select funkcije.ddl_sve_godine($ddl$
create table @SHEMA.dok_info (
    kid     char(3) not null,
    dokid   char(12) not null,
    magacin char(3),
    partner char(5),
    constraint dok_info_kljuc primary key (kid, dokid),
    constraint dok_info_dokument foreign key (kid, dokid)
        references @SHEMA.dokument (kid, dokid) on update cascade on delete cascade
);
$ddl$);

create function funkcije.dok_info_unos() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    execute pg_catalog.format('insert into %I.dok_info (kid, dokid) select n.kid, n.dokid from nove n '
                              'on conflict do nothing', tg_table_schema);
    return null;
end;
$$;
-- Left executable: a trigger function cannot be called directly, and whoever opens a year
-- makes its triggers anew.

select funkcije.ddl_sve_godine($ddl$
create trigger dokument_dok_info after insert on @SHEMA.dokument
    referencing new table as nove
    for each statement execute function funkcije.dok_info_unos();
insert into @SHEMA.dok_info (kid, dokid) select kid, dokid from @SHEMA.dokument on conflict do nothing;
$ddl$);
select zastita.pravilo_firme('@SHEMA.dok_info', 'kid', 'substr(dokid, 4, 3)');

-- The compensation of one purchase line, to the cent: the share of its value with compensation
-- (quantity x price) at the rate the line was bought at, which its prices without and with the
-- compensation per unit give. Negated quantities (a reversal) give it negated.
create function funkcije.nadoknada_stavke(p_ulaz numeric, p_ncena numeric, p_prenet numeric, p_dcena numeric)
returns numeric
language sql immutable as $$
    select case when p_ncena <> 0 and p_prenet <> 0
                then round(p_ulaz * p_dcena * s / (100 + s), 2)
                else round(p_ulaz * p_prenet, 2) end
    from (select case when p_ncena <> 0 then round(100 * p_prenet / p_ncena, 2) else 0 end as s) r;
$$;

-- A purchase from farmers carries no VAT of its own: the price includes the flat-rate
-- compensation, which the lines hold per unit (`prenet`). Posted, the compensation (the sum
-- of its lines') goes on the compensation account and into the VAT records under tariff 3
-- instead of the VAT of the items' tariffs, and the farmer is owed the stock value plus the compensation. Runs after the general posting
-- of the document and leaves it balanced; running it again changes nothing.
create function zastita.otkup_nadoknada(p_klijent text, p_dokid text)
returns void
language plpgsql volatile as $$
declare
    d record;
    v_zona text;
    kto_pdv text;
    kto_nad text;
    protiv text;
    v_nad numeric;
    v_rob numeric;
    v_st int;
    v_dug numeric;
    v_pot numeric;
begin
    select x.*, v.tip as vtip, v.vrsta as vvrsta, v.klasa as vklasa into d
      from dokument x join root.vd_vid v on v.sifra = x.vd and v.vid = x.vid
     where x.kid = p_klijent::bpchar and x.dokid = p_dokid::bpchar;
    if not found or d.vklasa <> 'R' or d.vtip <> 'U' or d.vvrsta <> 'O' or d.stt not in ('N', 'K') then
        return;
    end if;
    v_zona := coalesce(nullif(btrim(d.dok_zona), ''), '0');
    kto_pdv := funkcije.ktomodel_konto('F', v_zona, 'U', 'R');
    kto_nad := funkcije.ktomodel_konto('F', v_zona, 'U', 'O');
    protiv := funkcije.ktomodel_konto(d.entitet, v_zona, 'U', 'O');
    select coalesce(sum(funkcije.nadoknada_stavke(r.ulaz, r.ncena, r.prenet, r.dcena)), 0) into v_nad
      from rpromet r where r.kid = d.kid and r.dokid = d.dokid;
    if v_nad <> 0 and kto_nad is null then
        raise exception 'Dokument %: nije određen konto za PDV nadoknadu % (model F/%/U/O).', p_dokid, v_nad, v_zona;
    end if;
    -- the VAT records hold the compensation alone, per rate, under the compensation tariff 3
    -- (a farmer without it has none); written before the ledger rows, which write the books
    delete from pdvnalog p where p.kid = d.kid and p.dokid = d.dokid;
    insert into pdvnalog (kid, dokid, oj, mbroj, objekat, datum, rac_datum, rac_broj, entitet,
                          sifra, vd, vid, tip, zona, obveznik, vrsta, osnov, tarifa, stopa, konto,
                          osnovica, porez, priznat, stt)
    select d.kid, d.dokid, d.oj, v.mbroj, d.objekat, d.datum, d.rac_datum, d.rac_broj, d.entitet,
           d.sifra, d.vd, d.vid, v.tip, v_zona, coalesce(d.dok_obv, '1'),
           coalesce(d.dok_vrsta, v.vrsta), coalesce(d.dok_osnov, v.osnov), 3, n.stopa, kto_nad,
           n.osnovica, n.nad, n.nad, d.stt
    from root.vd_vid v,
         (select round(100 * r.prenet / r.ncena, 2) as stopa, sum(round(r.ulaz * r.ncena, 2)) as osnovica,
                 sum(funkcije.nadoknada_stavke(r.ulaz, r.ncena, r.prenet, r.dcena)) as nad
            from rpromet r where r.kid = d.kid and r.dokid = d.dokid and r.ncena <> 0 and r.prenet <> 0
           group by 1) n
    where v.sifra = d.vd and v.vid = d.vid and n.nad <> 0;
    -- the goods' rows stay; the tariffs' VAT, the compensation and the farmer are written anew
    delete from gknjiga g
     where g.kid = d.kid and g.dokid = d.dokid and g.entitet is null
       and g.konto in (kto_pdv, kto_nad);
    delete from gknjiga g
     where g.kid = d.kid and g.dokid = d.dokid and g.konto = protiv
       and g.entitet = d.entitet and g.sifra is not distinct from nullif(btrim(d.sifra), '');
    select coalesce(sum(g.dug - g.pot), 0), coalesce(max(g.dokstav), 0) into v_rob, v_st
      from gknjiga g where g.kid = d.kid and g.dokid = d.dokid;
    insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra,
                         rac_broj, rac_datum, rac_valuta, rac_poziv, dug, pot, csd, stt)
    select d.kid, d.dokid, v_st + u.n, d.datum, d.vd, d.vid, d.oj, u.konto, u.ent,
           nullif(btrim(u.sif), ''), d.rac_broj, d.rac_datum, d.rac_valuta, d.rac_poziv, u.dug,
           u.pot, coalesce(d.csd, 'RSD'), d.stt
    from (values (1, kto_nad, null::bpchar, null::text, v_nad, 0::numeric),
                 (2, protiv, d.entitet, d.sifra::text, 0::numeric, v_rob + v_nad)) u (n, konto, ent, sif, dug, pot)
    where u.dug <> 0 or u.pot <> 0;
    select coalesce(sum(g.dug), 0), coalesce(sum(g.pot), 0) into v_dug, v_pot
      from gknjiga g where g.kid = d.kid and g.dokid = d.dokid;
    if v_dug <> v_pot then
        raise exception 'Dokument %: duguje % i potražuje % se ne slažu.', p_dokid, v_dug, v_pot;
    end if;
    update dokument set dug = v_dug, pot = v_pot, saldo = v_dug - v_pot
     where kid = d.kid and dokid = d.dokid and (dug, pot, saldo) is distinct from (v_dug, v_pot, v_dug - v_pot);
end;
$$;
revoke all on function zastita.otkup_nadoknada(text, text) from public;

-- Both posting paths post the compensation of the purchase lists among their documents.
alter function zastita.kontiranje_dokumenta(text, text) rename to kontiranje_opste;
create function zastita.kontiranje_dokumenta(p_klijent text, p_dokid text)
returns bool
language plpgsql volatile as $$
declare
    knjizen bool;
begin
    knjizen := zastita.kontiranje_opste(p_klijent, p_dokid);
    if knjizen then
        perform zastita.otkup_nadoknada(p_klijent, p_dokid);
    end if;
    return knjizen;
end;
$$;
revoke all on function zastita.kontiranje_dokumenta(text, text) from public;

alter function zastita.kontiranje_vise_dokumenata(text, text[]) rename to kontiranje_vise_opste;
create function zastita.kontiranje_vise_dokumenata(p_klijent text, p_dokids text[])
returns table (dokid text, knjizen bool)
language plpgsql volatile as $$
declare
    k record;
begin
    for k in select x.dokid, x.knjizen from zastita.kontiranje_vise_opste(p_klijent, p_dokids) x loop
        if k.knjizen then
            perform zastita.otkup_nadoknada(p_klijent, k.dokid);
        end if;
        dokid := k.dokid;
        knjizen := k.knjizen;
        return next;
    end loop;
end;
$$;
revoke all on function zastita.kontiranje_vise_dokumenata(text, text[]) from public;

insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (3400, 'Otkup', 0, 340, 'M', '', '', ''),
    (3401, 'Otkup od proizvođača', 3400, 1, 'D', 'OTKUP', 'OTKUP', '')
on conflict (sifra) do nothing;
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 3400 and 3409
on conflict do nothing;
