-- zpvdb: function zastita.pdv_robe(text,text[])
-- The VAT of goods documents per document, tariff and rate, from the tariff's total: a receipt
-- on its purchase value (none without a counterpart), a sale of a shop (an object of kind "1")
-- out of its selling value with VAT, any other sale on its base.
create or replace function zastita.pdv_robe(p_klijent text, p_dokids text[])
 returns table(dokid character, tarifa integer, stopa numeric, osnovica numeric, porez numeric)
 language plpgsql
 stable
as $function$
#variable_conflict use_column
begin
    return query
    select r.dokid, r.tarifa, r.stopa, x.osnovica, x.porez
    from (select r.dokid, r.tarifa, r.stopa,
                 sum(round(r.ulaz * (r.ncena - r.rabizn), 2)) as nabavna,
                 round(sum(r.izlaz * r.osnovica), 2) as neto,
                 sum(round(r.izlaz * r.pcena, 2)) as bruto
          from rpromet r
          where r.kid = p_klijent::bpchar and r.dokid = any (p_dokids::bpchar[])
          group by r.dokid, r.tarifa, r.stopa) r
    join dokument d on d.kid = p_klijent::bpchar and d.dokid = r.dokid
    join root.vd_vid v on v.sifra = d.vd and v.vid = d.vid
    left join root.magacini m on m.klijent = d.kid and m.sifra = d.objekat
    cross join lateral zastita.pdv_robe_iznos(v.tip, d.entitet, coalesce(m.vrsta = '1', false), r.stopa,
                                              r.nabavna, r.neto, r.bruto) x
    where v.tip <> 'N';
end;
$function$;
revoke all on function zastita.pdv_robe(text,text[]) from public;
