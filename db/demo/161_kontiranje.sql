-- The demo firm's documents of the defined kinds that left entry are posted, so the ledger and
-- the VAT records of 2025 have rows from the start.
set search_path to public, root, funkcije, posl2025;
select count(kontiranje(d.kid, d.dokid)) from dokument d
where d.kid = '001' and d.stt in ('N', 'K')
  and exists (select 1 from vd_vid v where v.sifra = d.vd and v.vid = d.vid);
reset search_path;
