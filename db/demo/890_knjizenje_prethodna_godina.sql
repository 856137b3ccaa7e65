-- An incoming service invoice of the year before, entered in this year: the supplier's invoice
-- of 30.12.2024 for 12,000.00 with 20 % VAT, posted on 02.01.2025. It is a document of 2025
-- (in the ledger, the statements and January's VAT book) though its invoice date is 2024.
insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra,
                               rac_broj, rac_datum, rac_valuta, otp_datum, stt, csd, placanje,
                               prevoz, valuta, lnk_dokid, info) values
    ('001', '000', '120', '0', '000003', '000120000003', '000', '2025-01-02', 'P', '00109',
     'R-1288/24', '2024-12-30', '2025-01-14', null, 'K', 'RSD', '02', '', '15', '',
     'Servis opreme za decembar 2024.');

insert into posl2025.fpromet (kid, dokid, dokstav, datum, tip, vd, rac_broj, rac_datum,
                              rac_valuta, konto, entitet, sifra, tarifa, stopa, osnovica, pdv,
                              priznat, dug)
select d.kid, d.dokid, 1, d.datum, 'U', d.vd, 'Servis opreme', d.rac_datum, d.rac_valuta, '53900',
       d.entitet, d.sifra, 1, 20, 10000.00, 2000.00, 2000.00, 12000.00
from posl2025.dokument d
where d.kid = '001' and d.dokid = '000120000003';
-- Posted here: a demo made before this file has had its last file's posting already.
do $$
begin
    perform set_config('search_path', 'posl2025, public, root, funkcije', true);
    perform funkcije.kontiranje('001', '000120000003');
end;
$$;
reset search_path;
