-- A purchase line from a farmer carries its stock value to the cent (`nab_iznos`): the
-- valuation brings it in at that value and posting takes it from there, so the farmer is
-- credited mass x price at any mass. Empty on every other line, which comes in at its unit
-- cost.
select funkcije.ddl_sve_godine($ddl$
alter table @SHEMA.rpromet add column if not exists nab_iznos numeric;
$ddl$);

-- The purchase list prints the value the farmer is credited for.
update root.vd_report
   set sadrzaj = replace(replace(sadrzaj,
       'round(r.ulaz * r.ncena, 2) as vrednost',
       'coalesce(r.nab_iznos, round(r.ulaz * r.ncena, 2)) as vrednost'),
       'coalesce(sum(round(x.ulaz * x.ncena, 2)), 0) as vrednost',
       'coalesce(sum(coalesce(x.nab_iznos, round(x.ulaz * x.ncena, 2))), 0) as vrednost')
 where sifra = 'OTKUPNI_LIST';
