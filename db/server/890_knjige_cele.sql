-- The books stay whole: the accounts the objects are usually given are in the chart, the
-- financial line forms take an account of the chart, lines take the VAT rate of their VAT
-- date, the take-up rows are found by their advance and their deduction, and what earlier
-- years left apart is reported.

-- Posting refuses an account the chart lacks: those the objects and forms are usually given
-- are in it (the kinds' and the models' own come with the installation's code books), and
-- the one the wholesale invoices of earlier years posted their revenue to.
insert into root.ravnik (sifra, naziv, tip, entitet) values
    ('13440', 'Ukalkulisani PDV u prometu na malo', 'P', 'M'),
    ('13500', 'Roba u tranzitu', 'D', 'M'),
    ('53100', 'Troškovi transportnih i PTT usluga', 'D', 'N'),
    ('53300', 'Troškovi zakupnina', 'D', 'N'),
    ('61200', 'Prihodi od prodaje proizvoda i usluga na domaćem tržištu', 'P', 'N')
on conflict (sifra) do nothing;

-- The look-up of an account of the chart: searched by its code, the start of it or a part of
-- its name; it answers the code itself.
create temporary table konto_polje on commit drop as
select $s$Eval({|o| o:QuerySearch := "select sifra, naziv, 'ID:'||sifra as id from ravnik where length(btrim(sifra))=5 and ('ID:'||sifra=$BUFFER or sifra like $BUFFER||'%' or to_ascii(naziv) ilike to_ascii('%@BUFFER%')) order by sifra;", o:QueryReturn := "select sifra, naziv from ravnik where length(btrim(sifra))=5 and 'ID:'||sifra=$BUFFER;", o}, TType():New())$s$::text as lookup,
       $s$PGDATA(AllTrim(bDlg:strKonto))$s$::text as staro,
       $s$"funkcije.konto_plana(" + PGDATA(bDlg:selKonto:Sifra) + ")"$s$::text as novo;

update root.qformdef f set class = 'sel', value = 'bDs:Konto', lookup = p.lookup
  from konto_polje p
 where f.form in ('STV_FU', 'STV_ZT', 'STV_AV') and f.class = 'str' and f.name = 'Konto';

update root.qform q set doinsert = replace(q.doinsert, p.staro, p.novo),
                        doupdate = replace(q.doupdate, p.staro, p.novo)
  from konto_polje p
 where q.sifra in ('STV_FU', 'STV_ZT', 'STV_AV');

-- The rate of a line is the one in force on its document's VAT date (the supplier's invoice
-- date of a receipt), the date its VAT book files it under.
update root.qform
   set doinsert = replace(doinsert, $s$funkcije.tarstopa(" + PGDATA(bDlg:numTarifa) + ", " + PGDATA(bHdr:Datum) + ")$s$,
                          $s$funkcije.tarstopa(" + PGDATA(bDlg:numTarifa) + ", funkcije.dokument_pdv_datum(" + PGDATA(bMb:Klijent) + ", " + PGDATA(bHdr:DokId) + ")::text)$s$),
       doupdate = replace(doupdate, $s$funkcije.tarstopa(" + PGDATA(bDlg:numTarifa) + ", " + PGDATA(bHdr:Datum) + ")$s$,
                          $s$funkcije.tarstopa(" + PGDATA(bDlg:numTarifa) + ", funkcije.dokument_pdv_datum(" + PGDATA(bMb:Klijent) + ", " + PGDATA(bHdr:DokId) + ")::text)$s$)
 where sifra in ('STV_FU', 'STV_ZT', 'STV_AV');
update root.qform
   set doinsert = replace(doinsert, $s$funkcije.artikal_tarifa(" + PGDATA(bMb:Maska) + ", x.s, x.dt)$s$,
                          $s$funkcije.artikal_tarifa(" + PGDATA(bMb:Maska) + ", x.s, funkcije.dokument_pdv_datum(" + PGDATA(bMb:Klijent) + ", " + PGDATA(bHdr:DokId) + "))$s$),
       doupdate = replace(doupdate, $s$funkcije.artikal_tarifa(" + PGDATA(bMb:Maska) + ", x.s, x.dt)$s$,
                          $s$funkcije.artikal_tarifa(" + PGDATA(bMb:Maska) + ", x.s, funkcije.dokument_pdv_datum(" + PGDATA(bMb:Klijent) + ", " + PGDATA(bHdr:DokId) + "))$s$)
 where sifra in ('STV_RU', 'STV_RI', 'STV_MP');

-- The pair checks find the take-up rows by their advance and by their deduction.
create index if not exists avans_avansni on public.avans (klijent, godina, dokid);
create index if not exists avans_umanjenje on public.avans (klijent, lnk_avans);

-- What earlier years left apart is reported, not changed: take-up rows of invoices or
-- deductions that are gone, advances taken up beyond what they were, and ledger rows on
-- accounts the chart lacks (posting them again is refused until the account is in it).
do $$
declare
    g text;
    n text;
begin
    for g in select godina from public.godina order by godina loop
        if to_regclass(format('posl%s.dokument', g)) is null then
            continue;
        end if;
        execute format('select string_agg(distinct x.klijent || ''/'' || x.lnk_dokid, '', '') from public.avans x'
                       ' where x.vrsta = ''I'' and x.lnk_godina = $1 and x.izn_ko <> 0 and not exists'
                       ' (select 1 from %I.dokument d where d.kid = x.klijent and d.dokid = x.lnk_dokid)', 'posl' || g)
            into n using g;
        if n is not null then
            raise warning 'Godina %: avans je iskorišćen u dokumentima kojih više nema: %', g, n;
        end if;
        execute format('select string_agg(distinct x.klijent || ''/'' || x.lnk_avans, '', '') from public.avans x'
                       ' where x.vrsta = ''I'' and x.lnk_godina = $1 and x.izn_ko <> 0 and not exists'
                       ' (select 1 from %I.dokument d where d.kid = x.klijent and d.dokid = x.lnk_avans)', 'posl' || g)
            into n using g;
        if n is not null then
            raise warning 'Godina %: iskorišćenja avansa bez dokumenta umanjenja: %', g, n;
        end if;
        execute format('select string_agg(d.kid || ''/'' || d.dokid, '', '') from %I.dokument d'
                       ' join root.vd_vid v on v.sifra = d.vd and v.vid = d.vid'
                       ' where v.klasa = ''F'' and v.vrsta = ''A'' and d.stt in (''N'', ''K'')'
                       ' and exists (select 1 from public.avans x where x.klijent = d.kid and x.vrsta = ''I'''
                       ' and x.lnk_godina = $1 and x.lnk_avans = d.dokid and not exists (select 1 from %I.dokument i'
                       ' where i.kid = x.klijent and i.dokid = x.lnk_dokid))', 'posl' || g, 'posl' || g)
            into n using g;
        if n is not null then
            raise warning 'Godina %: proknjižena umanjenja za avans računa kojih više nema: %', g, n;
        end if;
        execute format('select string_agg(distinct kid || ''/'' || konto, '', '') from %I.gknjiga g0'
                       ' where (dug <> 0 or pot <> 0) and not exists (select 1 from root.ravnik r where r.sifra = g0.konto)',
                       'posl' || g)
            into n;
        if n is not null then
            raise warning 'Godina %: knjiženja na kontima kojih nema u kontnom planu: %', g, n;
        end if;
    end loop;
    select string_agg(a.klijent || '/' || a.godina || '/' || a.dokid, ', ') into n
      from (select klijent, godina, dokid, sum(izn_av) as av, sum(izn_ko) as ko
              from public.avans group by klijent, godina, dokid) a
     where a.ko > a.av;
    if n is not null then
        raise warning 'Avansi iskorišćeni preko iznosa: %', n;
    end if;
end
$$;
