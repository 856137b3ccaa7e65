-- zpvdb: function funkcije.virmani_iz_obaveza(text,text,text,date)
-- Orders in state "U" for what the firm still owes: final supplier documents, payroll payouts
-- and, in the run for a date, the VAT due by then.
create or replace function funkcije.virmani_iz_obaveza(p_godina text, p_kid text, p_dokid text, p_do date)
 returns integer
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    s text := 'posl' || coalesce(p_godina, '');
    v_stt text;
    v_vd text;
    v_naziv text;
    v_storniran bool;
    n int;
    m int;
    v_kraj date;
begin
    if coalesce(p_godina, '') !~ '^[0-9]{4}$'
       or not exists (select 1 from pg_catalog.pg_namespace x where x.nspname = s) then
        raise exception 'Poslovna godina % ne postoji.', coalesce(p_godina, '');
    end if;
    if not (p_kid::bpchar = any (zastita.firme())) then
        raise exception 'Firma % nije dostupna korisniku.', coalesce(p_kid, '') using errcode = '42501';
    end if;
    if p_dokid is null and p_do is null then
        raise exception 'Nalozi se prave za jedan dokument ili za dokumente koji dospevaju do datuma.';
    end if;
    if p_dokid is not null then
        execute pg_catalog.format('select x.stt, x.vd, x.objekat || ''-'' || x.vd || ''-'' || x.broj, x.storniran '
                                  'from %I.dokument x where x.kid = $1 and x.dokid = $2', s)
            into v_stt, v_vd, v_naziv, v_storniran using p_kid, p_dokid;
        if v_stt is null or (v_vd::bpchar = any (zastita.vrste_izuzete())) = zastita.vrste_sve() then
            raise exception 'Dokument % ne postoji.', p_dokid;
        end if;
        if v_stt <> 'K' then
            raise exception 'Dokument % nije konačno proknjižen (status "K"): nalozi se prave samo za konačne obaveze.',
                v_naziv;
        end if;
        if v_storniran then
            return 0;
        end if;
    end if;
    -- one maker at a time for a firm's year: two runs never both take an amount as still open
    perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext(s || '.virmani'), pg_catalog.hashtext(p_kid));
    -- Suppliers: a partner's open credit on the supplier accounts (43, but the advances received
    -- there, and whatever account the model gives an incoming document's partner), over every
    -- posted document: each invoice owes its own rows, those of its reversal and of what is
    -- attached to it to take from it (an advance's deduction, a credit note) and the payments
    -- that name it; the rest of the partner's debits pays the oldest due first. An invoice is
    -- ordered when it is final, to the partner of its rows, never beyond the partner's balance
    -- at the run's date, less the orders of the partner no statement has paid yet.
    execute pg_catalog.format($q$
        with red as (
            select g.dokid, pg_catalog.btrim(g.sifra) as sifra, g.pot - g.dug as iznos, g.datum,
                   pg_catalog.btrim(coalesce(g.rac_broj, '')) as rac_broj, coalesce(v.vrsta in ('B', 'G'), false) as novac
            from %1$I.gknjiga g
            join %1$I.dokument x on x.kid = g.kid and x.dokid = g.dokid
            left join root.vd_vid v on v.sifra = x.vd and v.vid = x.vid
            where g.kid = $1 and g.entitet = 'P' and pg_catalog.btrim(coalesce(g.sifra, '')) <> ''
              and x.stt in ('N', 'K')
              and (g.konto like '43%%' and g.konto not like '430%%'
                   or g.konto in (select m.konto from root.ktomodel m where m.entitet = 'P' and m.tip = 'U'))
        ), dok as (
            select r.dokid, r.sifra, pg_catalog.sum(r.iznos) as iznos, pg_catalog.bool_or(r.novac) as novac
            from red r group by 1, 2
        ), veza as (
            -- a reversal counts on what it reverses, a document attached to an invoice that takes
            -- from it (a debit) on that invoice; two steps, so a reversed deduction still counts there
            select k.dokid, k.sifra,
                   case when not k.novac and y.dokid is not null and (x.oblik = 'S' or k.iznos < 0)
                        then y.dokid else k.dokid end as cilj
            from dok k
            join %1$I.dokument x on x.kid = $1 and x.dokid = k.dokid
            left join dok y on y.dokid = x.lnk_dokid and y.sifra = k.sifra and not y.novac and y.dokid <> k.dokid
        ), cilj as (
            select a.dokid, a.sifra, coalesce(case when b.cilj <> a.dokid then b.cilj end, a.cilj) as cilj
            from veza a left join veza b on b.dokid = a.cilj and b.sifra = a.sifra
        ), racun as (
            select c.dokid, c.sifra, x.rac_broj, coalesce(x.rac_valuta, x.rac_datum, x.datum) as valuta, x.datum
            from cilj c join dok k on k.dokid = c.dokid and k.sifra = c.sifra
            join %1$I.dokument x on x.kid = $1 and x.dokid = c.dokid
            where c.cilj = c.dokid and not k.novac
        ), broj as (
            -- a payment names an invoice by its number, when only one of the partner's has it
            select r.sifra, pg_catalog.btrim(r.rac_broj) as rac_broj, pg_catalog.min(r.dokid) as dokid
            from racun r where pg_catalog.btrim(coalesce(r.rac_broj, '')) <> ''
            group by 1, 2 having pg_catalog.count(*) = 1
        ), otvoreno as (
            select r.dokid, r.sifra, r.valuta, r.datum, pg_catalog.sum(x.iznos) as iznos
            from racun r
            join (select c.cilj as dokid, c.sifra, w.iznos
                  from red w join cilj c on c.dokid = w.dokid and c.sifra = w.sifra
                  where not w.novac
                  union all
                  select b.dokid, b.sifra, w.iznos
                  from red w join broj b on b.sifra = w.sifra and b.rac_broj = w.rac_broj
                  where w.novac) x on x.dokid = r.dokid and x.sifra = r.sifra
            group by 1, 2, 3, 4
        ), saldo as (
            select r.sifra, pg_catalog.sum(r.iznos) as iznos,
                   pg_catalog.sum(r.iznos) filter (where $3::date is null or r.datum <= $3) as do_dana
            from red r group by 1
        ), redom as (
            -- what no invoice is named for pays the oldest due first
            select o.*, greatest(0, pg_catalog.sum(o.iznos) over (partition by o.sifra) - s.iznos) as bez_racuna,
                   pg_catalog.sum(o.iznos) over (partition by o.sifra order by o.valuta, o.datum, o.dokid) as zbir
            from otvoreno o join saldo s on s.sifra = o.sifra
            where o.iznos > 0
        ), neplaceno as (
            select * from zastita.virmani_neplaceni(%1$L, $1, 'P')
        ), novo as (
            select r.dokid, r.sifra, r.valuta,
                   greatest(0, least(r.iznos, r.zbir - r.bez_racuna)) - coalesce(np.iznos, 0) as iznos
            from redom r
            join %1$I.dokument d on d.kid = $1 and d.dokid = r.dokid
            left join neplaceno np on np.dokid = r.dokid and np.sifra = r.sifra
            where d.stt = 'K' and not d.storniran and d.oblik <> 'S' and d.vd not in ('800', '801')
              and ($2::text is null or d.dokid = $2)
              and ($3::date is null or r.valuta <= $3)
              and (d.vd::bpchar = any (zastita.vrste_izuzete())) <> zastita.vrste_sve()
        ), prostor as (
            select s.sifra, coalesce(s.do_dana, 0) - coalesce((select pg_catalog.sum(np.iznos) from neplaceno np
                                                              where np.sifra = s.sifra), 0) as iznos
            from saldo s
        ), konacno as (
            select o.dokid, o.sifra, o.valuta,
                   least(o.iznos, p.iznos - coalesce(pg_catalog.sum(o.iznos) over (partition by o.sifra
                       order by o.valuta, o.dokid rows between unbounded preceding and 1 preceding), 0)) as iznos
            from novo o join prostor p on p.sifra = o.sifra
            where o.iznos > 0
        ), tekuci as (
            select distinct on (t.id) t.id, t.sifra, t.rn_banka
            from root.tekuci t
            where t.entitet = 'P' and t.tip = '0' and t.aktivan
            order by t.id, t.sifra
        )
        insert into %1$I.virmani (kid, dokid, entitet, par_sifra, par_tekuci, stt, sttu_owner, sttu_stamp,
                                  rac_broj, rac_datum, rac_valuta, rac_iznos, rac_poziv, dok_poziv,
                                  pla_sifra, pla_svrha)
        select $1, k.dokid, 'P', k.sifra, t.sifra, 'U', prijava.korisnik(), pg_catalog.now(),
               d.rac_broj, coalesce(d.rac_datum, d.datum), k.valuta, k.iznos,
               case when t.rn_banka = '840' then
                        case when funkcije.poziv97_ispravan(d.rac_poziv)
                             then pg_catalog.regexp_replace(d.rac_poziv, '[\s-]', '', 'g')
                             else funkcije.poziv97(d.rac_broj) end
                    else pg_catalog.left(coalesce(nullif(pg_catalog.btrim(d.rac_poziv), ''),
                                                  pg_catalog.btrim(d.rac_broj)), 20) end,
               '', case when t.rn_banka = '840' then '253' else '221' end,
               pg_catalog.left('Plaćanje po računu ' || pg_catalog.btrim(coalesce(d.rac_broj, '')), 35)
        from konacno k
        join %1$I.dokument d on d.kid = $1 and d.dokid = k.dokid
        left join tekuci t on t.id = k.sifra
        where k.iznos > 0
        order by k.valuta, k.dokid, k.sifra
    $q$, s) using p_kid, p_dokid, p_do;
    get diagnostics n = row_count;
    -- Payroll payouts: what a final payout document leaves owed to each employee, less what
    -- statements paid on the document's number and its orders no statement has paid, to his
    -- first active account, with a model 97 reference on the payout's number.
    execute pg_catalog.format($q$
        with d as (
            select d.dokid, d.broj, d.rac_broj, d.datum, coalesce(d.rac_valuta, d.rac_datum, d.datum) as valuta,
                   d.rac_poziv, d.dataniz
            from %1$I.dokument d
            where d.kid = $1 and d.vd in ('800', '801') and d.stt = 'K' and not d.storniran
              and ($2::text is null or d.dokid = $2)
              and ($3::date is null or coalesce(d.rac_valuta, d.rac_datum, d.datum) <= $3)
              and (d.vd::bpchar = any (zastita.vrste_izuzete())) <> zastita.vrste_sve()
        ), duguje as (
            select g.dokid, pg_catalog.btrim(g.sifra) as sifra, pg_catalog.sum(g.pot - g.dug) as iznos
            from %1$I.gknjiga g join d on d.dokid = g.dokid
            where g.kid = $1 and g.entitet = 'R' and pg_catalog.btrim(coalesce(g.sifra, '')) <> ''
            group by 1, 2
        ), placeno as (
            select f.rac_broj, pg_catalog.btrim(f.sifra) as sifra, pg_catalog.sum(f.dug) as iznos
            from %1$I.fpromet f
            join %1$I.dokument x on x.kid = f.kid and x.dokid = f.dokid
            join root.vd_vid v on v.sifra = x.vd and v.vid = x.vid
            where f.kid = $1 and v.klasa = 'F' and v.vrsta in ('B', 'G') and x.stt in ('N', 'K')
              and f.entitet = 'R' and f.rac_broj <> ''
            group by 1, 2
        ), neplaceno as (
            select * from zastita.virmani_neplaceni(%1$L, $1, 'R')
        ), racun as (
            select distinct on (t.id) t.id, t.sifra
            from root.tekuci t
            where t.entitet = 'R' and t.tip = '0' and t.aktivan and t.id like $1 || ':%%'
            order by t.id, t.sifra
        )
        insert into %1$I.virmani (kid, dokid, entitet, par_sifra, par_tekuci, stt, sttu_owner, sttu_stamp,
                                  rac_broj, rac_datum, rac_valuta, rac_iznos, rac_poziv, dok_poziv,
                                  pla_sifra, pla_svrha)
        select $1, d.dokid, 'R', du.sifra, r.sifra, 'U', prijava.korisnik(), pg_catalog.now(),
               d.rac_broj, d.datum, d.valuta,
               du.iznos - coalesce(p.iznos, 0) - coalesce(np.iznos, 0),
               case when funkcije.poziv97_ispravan(d.rac_poziv)
                    then pg_catalog.regexp_replace(d.rac_poziv, '[\s-]', '', 'g')
                    else coalesce(funkcije.poziv97(d.rac_broj), funkcije.poziv97(d.broj)) end,
               '', '240',
               pg_catalog.left('Isplata zarade' || coalesce(' za ' || pg_catalog.lpad(d.dataniz[2]::text, 2, '0')
                                                   || '/' || d.dataniz[1]::text, ''), 35)
        from d
        join duguje du on du.dokid = d.dokid
        left join placeno p on p.rac_broj = d.rac_broj and p.sifra = du.sifra
        left join neplaceno np on np.dokid = d.dokid and np.sifra = du.sifra
        left join racun r on r.id = $1 || ':' || du.sifra
        where du.iznos - coalesce(p.iznos, 0) - coalesce(np.iznos, 0) > 0
        order by d.valuta, d.dokid, du.sifra
    $q$, s) using p_kid, p_dokid, p_do;
    get diagnostics m = row_count;
    n := n + m;
    -- VAT: a month's VAT falls due on the 15th of the next. Each month due by the run's date, in
    -- order, is ordered for what its VAT book leaves (output VAT less recognised input VAT of
    -- the final documents dated in it, with what the earlier months left) less what the
    -- statements paid on the VAT accounts and the VAT orders no statement has paid yet.
    if p_dokid is null then
        v_kraj := (pg_catalog.date_trunc('month', (p_do - 14)::timestamp) - interval '1 day')::date;
        execute pg_catalog.format($q$
            with mesec as (
                select m::date as od, (m + interval '1 month' - interval '1 day')::date as kraj
                from pg_catalog.generate_series(pg_catalog.make_date($3::int, 1, 1)::timestamp,
                                                least($2, pg_catalog.make_date($3::int, 12, 1))::timestamp,
                                                interval '1 month') m
            ), knjiga as (
                select pg_catalog.date_trunc('month', p.rac_datum)::date as od,
                       coalesce(pg_catalog.sum(p.porez) filter (where p.tip = 'I'), 0) as izlazni,
                       coalesce(pg_catalog.sum(p.priznat) filter (where p.tip = 'U'), 0) as ulazni
                from %1$I.pdvnalog p
                where p.kid = $1 and p.stt = 'K' and p.rac_datum <= $2
                group by 1
            ), placeno as (
                select coalesce(pg_catalog.sum(g.dug - g.pot), 0) as iznos
                from %1$I.gknjiga g
                join %1$I.dokument x on x.kid = g.kid and x.dokid = g.dokid
                join root.vd_vid v on v.sifra = x.vd and v.vid = x.vid
                where g.kid = $1 and g.konto like '47%%' and v.klasa = 'F' and v.vrsta in ('B', 'G')
                  and x.stt in ('N', 'K')
            ), neplaceno as (
                select coalesce(pg_catalog.sum(n.iznos), 0) as iznos
                from zastita.virmani_neplaceni(%1$L, $1, 'V') n
            ), tok as (
                select m.od, m.kraj, coalesce(k.izlazni, 0) as izlazni, coalesce(k.ulazni, 0) as ulazni,
                       coalesce(pg_catalog.sum(k.izlazni - k.ulazni) over (order by m.od), 0) as dug
                from mesec m left join knjiga k on k.od = m.od
            ), iznos as (
                -- what each month adds beyond what the ones before it were ordered for
                select t.*, greatest(0, t.dug - p.iznos - np.iznos) as do_sada,
                       greatest(0, t.dug - p.iznos - np.iznos)
                       - coalesce(pg_catalog.max(greatest(0, t.dug - p.iznos - np.iznos)) over (order by t.od
                             rows between unbounded preceding and 1 preceding), 0) as iznos,
                       p.iznos as placeno, np.iznos as nalozi
                from tok t, placeno p, neplaceno np
            ), racun as (
                select t.sifra from root.tekuci t
                where t.entitet = 'V' and t.id = '71411' and t.tip = '0' and t.aktivan
                order by t.sifra limit 1
            )
            insert into %1$I.virmani (kid, dokid, entitet, par_sifra, par_tekuci, stt, sttu_owner, sttu_stamp,
                                      rac_broj, rac_datum, rac_valuta, rac_iznos, rac_poziv, dok_poziv,
                                      pla_sifra, pla_svrha, osnov)
            select $1, '000PDV' || pg_catalog.to_char(i.od, 'YYYYMM'), 'V', '71411', (select sifra from racun),
                   'U', prijava.korisnik(), pg_catalog.now(),
                   'PDV ' || pg_catalog.to_char(i.od, 'MM/YYYY'), i.kraj, i.kraj + 15, i.iznos,
                   funkcije.poziv97((select k.pib from root.klijenti k where k.sifra = $1)),
                   '', '253', 'PDV za ' || pg_catalog.to_char(i.od, 'MM/YYYY'),
                   pg_catalog.format('PDV %%s: izlazni %%s - ulazni %%s + ranije %%s - plaćeno %%s - u nalozima %%s',
                                     pg_catalog.to_char(i.od, 'MM/YYYY'), i.izlazni::numeric(15,2), i.ulazni::numeric(15,2),
                                     (i.dug - i.izlazni + i.ulazni)::numeric(15,2), i.placeno::numeric(15,2),
                                     (i.nalozi + i.do_sada - i.iznos)::numeric(15,2))
            from iznos i
            where i.iznos > 0
            order by i.od
        $q$, s) using p_kid, v_kraj, p_godina;
        get diagnostics m = row_count;
        n := n + m;
    end if;
    return n;
end;
$function$;
