-- The first firm opens 2025 with money in the bank, against its owners' capital, and takes
-- cash from it for its cash desk on the same day: a bank statement of 1 January, so the year's
-- payments leave both accounts in debit, as a firm's books hold them.
insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra,
                               rac_broj, rac_datum, rac_valuta, otp_datum, stt, csd, placanje,
                               prevoz, valuta, lnk_dokid, info) values
    ('001', '001', '300', '0', '000002', '001300000002', '000', '2025-01-01', 'N', '', '0', '2025-01-01', null, null, 'K', 'RSD', '02', '', '00', '', 'Početno stanje tekućeg računa');
insert into posl2025.fpromet (kid, dokid, dokstav, datum, tip, vd, rac_broj, rac_datum, konto,
                              entitet, sifra, dug) values
    ('001', '001300000002', 1, '2025-01-01', 'N', '300', 'Početno stanje', '2025-01-01', '30900', 'N', '', -250000.00),
    ('001', '001300000002', 2, '2025-01-01', 'N', '300', 'Podizanje gotovine za blagajnu', '2025-01-01', '24300', 'N', '', 80000.00);
-- Posted here: a demo made before this file has had its last file's posting already.
do $$
begin
    perform set_config('search_path', 'posl2025, public, root, funkcije', true);
    perform funkcije.kontiranje('001', '001300000002');
end;
$$;
reset search_path;
