-- zpvdb: function zastita.pdv_robe_iznos(text,text,boolean,numeric,numeric,numeric,numeric)
-- The base and VAT of one tariff and rate of a goods document from its lines' totals: a receipt
-- on its purchase value (none without a counterpart), a shop's sale out of its selling value
-- with VAT, any other sale on its base. A plain query, so the planner takes it into the
-- statement that calls it.
create or replace function zastita.pdv_robe_iznos(p_tip text, p_entitet text, p_maloprodaja boolean,
                                                  p_stopa numeric, p_nabavna numeric, p_neto numeric,
                                                  p_bruto numeric)
 returns table(osnovica numeric, porez numeric)
 language sql
 immutable
as $function$
    select case when p_tip = 'U' then p_nabavna
                when p_maloprodaja then p_bruto - p.porez
                else p_neto end, p.porez
    from (select case when p_tip = 'U' and p_entitet = 'N' then 0
                      when p_tip = 'U' then round(p_nabavna * p_stopa / 100, 2)
                      when p_maloprodaja then round(p_bruto * p_stopa / (100 + p_stopa), 2)
                      else round(p_neto * p_stopa / 100, 2) end as porez) p;
$function$;
revoke all on function zastita.pdv_robe_iznos(text,text,boolean,numeric,numeric,numeric,numeric) from public;
