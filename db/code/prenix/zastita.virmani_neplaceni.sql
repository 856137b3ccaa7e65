-- zpvdb: function zastita.virmani_neplaceni(text,text,text)
-- The orders of a firm's year no statement has paid yet, by document and payee: to partners
-- ("P"), to employees ("R") or the VAT orders ("V"). An order is paid by a statement's payment
-- of its amount with its reference (its letters and digits) to the same payee (a VAT order: on
-- the VAT accounts) entered after the order was made (row ids grow), each payment paying one
-- order; so a payment is counted once, as the payment, never again as its order.
create or replace function zastita.virmani_neplaceni(p_shema text, p_kid text, p_entitet text)
 returns table(dokid text, sifra text, iznos numeric)
 language plpgsql
 stable
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    return query execute pg_catalog.format($q$
        with nalog as (
            select v.oid, v.dokid::text as dokid, pg_catalog.btrim(v.par_sifra) as sifra, v.rac_iznos,
                   pg_catalog.upper(pg_catalog.regexp_replace(coalesce(v.rac_poziv, ''), '[^0-9A-Za-z]', '', 'g')) as kljuc
            from %1$I.virmani v
            where v.kid = $1 and v.entitet = $2 and v.rac_iznos > 0
              and ($2 <> 'V' or v.par_sifra = '71411' and v.dokid like '000PDV%%')
        ), uplata as (
            select f.oid, case when $2 = 'V' then '71411' else pg_catalog.btrim(f.sifra) end as sifra, f.dug as iznos,
                   pg_catalog.upper(pg_catalog.regexp_replace(coalesce(f.rac_poziv, ''), '[^0-9A-Za-z]', '', 'g')) as kljuc
            from %1$I.fpromet f
            join %1$I.dokument x on x.kid = f.kid and x.dokid = f.dokid
            join root.vd_vid v on v.sifra = x.vd and v.vid = x.vid
            where f.kid = $1 and v.klasa = 'F' and v.vrsta = 'B' and x.stt in ('N', 'K') and f.dug > 0
              and case when $2 = 'V' then f.konto like '47%%' else f.entitet = $2 end
        )
        select n.dokid, n.sifra, pg_catalog.sum(n.rac_iznos)
        from nalog n
        where n.kljuc = ''
           or (select pg_catalog.count(*) from nalog m
               where m.sifra = n.sifra and m.rac_iznos = n.rac_iznos and m.kljuc = n.kljuc and m.oid <= n.oid)
              > (select pg_catalog.count(*) from uplata u
                 where u.sifra = n.sifra and u.iznos = n.rac_iznos and u.kljuc = n.kljuc and u.oid > n.oid)
        group by 1, 2
    $q$, p_shema) using p_kid, p_entitet;
end;
$function$;
revoke all on function zastita.virmani_neplaceni(text,text,text) from public;
