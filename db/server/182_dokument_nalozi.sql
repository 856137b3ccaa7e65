-- Ledger and VAT orders of a document: the name of a ledger row's analytic, the VAT rates by
-- date, and the pickers of the ledger line dialog.

-- The name of an analytic of a firm by its kind letter and code; the empty text for "N", for an
-- unknown letter and for a code the register does not hold. Codes arrive blank-padded.
create or replace function funkcije.analitika(p_kid text, p_entitet text, p_sifra text)
returns text
language plpgsql stable as $$
declare
    k text := btrim(coalesce(p_kid, ''));
    s text := btrim(coalesce(p_sifra, ''));
    n text;
begin
    case upper(btrim(coalesce(p_entitet, '')))
    when 'I' then
        -- The own firm: its code, or the firm of the row when the code is left empty.
        select naziv into n from root.klijenti where sifra = coalesce(nullif(s, ''), k);
    when 'P' then
        select naziv into n from root.partneri where sifra = s;
    when 'K' then
        select naziv into n from root.komitenti where klijent = k and sifra = s;
    when 'R' then
        select btrim(ime) || ' ' || btrim(prezime) into n
          from root.radnici where klijent = k and sifra = s;
    when 'B' then
        select naziv into n from root.banke where sifra = s;
    when 'V' then
        select naziv into n from root.dabor where grupa || sifra = s;
    when 'M' then
        select naziv into n from root.magacini where klijent = k and sifra = s;
    when 'F' then
        select naziv into n from root.tarife where sifra::text = s;
    when 'E' then
        select naziv into n from root.mp where klijent = k and sifra = s;
    when 'T' then
        select rn_banka || '-' || rn_racun || '-' || rn_kb into n
          from root.tekuci where entitet = 'I' and id = k and sifra = s;
    when 'L' then
        select naziv into n from root.tekuci where entitet = 'I' and id = k and sifra = s;
    when 'S' then
        select naziv into n from root.sredstva where klijent = k and sifra = s;
    else
        n := null;
    end case;
    return coalesce(btrim(n), '');
end;
$$;

-- The rates of each tariff over time: a rate holds from its date until the next one.
create table root.tarife_stope (
    tarifa int not null references root.tarife (sifra) on update cascade on delete cascade,
    datum  date not null,
    stopa  numeric not null,
    oid    bigint not null default nextval('public.oid_seq') unique,
    primary key (tarifa, datum)
);

insert into root.tarife_stope (tarifa, datum, stopa)
select sifra, date '1900-01-01', coalesce(stopa, 0) from root.tarife
on conflict do nothing;

-- The codebook keeps the history: a new tariff's rate holds from the start, a changed rate
-- from the day of the change.
create function funkcije.tarife_stope() returns trigger
language plpgsql as $$
begin
    insert into root.tarife_stope (tarifa, datum, stopa)
    values (new.sifra, case when tg_op = 'INSERT' then date '1900-01-01' else current_date end,
            coalesce(new.stopa, 0))
    on conflict (tarifa, datum) do update set stopa = excluded.stopa;
    return null;
end;
$$;

create trigger tarife_stope after insert on root.tarife
    for each row execute function funkcije.tarife_stope();
create trigger tarife_stope_izmena after update of stopa on root.tarife
    for each row when (new.stopa is distinct from old.stopa)
    execute function funkcije.tarife_stope();

-- The rate of a tariff valid at a date (text in the session's date style; empty or NULL:
-- today): the latest rate from the history up to that date, else the tariff's own rate. An
-- unknown tariff gives no row.
create or replace function funkcije.tarstopa(p_tarifa integer, p_datum text)
returns table (stopa numeric)
language sql stable as $$
    select coalesce((select h.stopa from root.tarife_stope h
                      where h.tarifa = t.sifra
                        and h.datum <= coalesce(nullif(btrim(p_datum), '')::date, current_date)
                      order by h.datum desc
                      limit 1),
                    t.stopa)
      from root.tarife t
     where t.sifra = p_tarifa
$$;

-- The ledger line dialog's pickers: the accounts of the chart and the analytic kinds.
update root.qklase set lookup = $s$Eval({|o| o:QuerySearch := "select sifra, naziv, 'ID:'||sifra as id from ravnik where length(btrim(sifra))=5 and ('ID:'||sifra=$BUFFER or sifra like $BUFFER||'%' or to_ascii(naziv) ilike to_ascii('%@BUFFER%')) order by sifra;", o:QueryReturn := "select 'ID:'||sifra as sifra, naziv from ravnik where 'ID:'||sifra=$BUFFER;", o}, TType():New())$s$
 where class = 'sel' and name = 'Konto' and coalesce(btrim(lookup), '') = '';
update root.qklase set lookup = $s$Eval({|q| q:Query := "select naziv, sifra from entitet where status order by sifra;", q}, TQuery():New())$s$
 where class = 'qry' and name = 'Entitet' and coalesce(btrim(lookup), '') = '';

-- A ledger row added by hand gets the next line number of its document.
select funkcije.ddl_sve_godine($ddl$
create trigger gknjiga_stav_nalog before insert on @SHEMA.gknjiga
    for each row execute function funkcije.promet_stav();
$ddl$);
