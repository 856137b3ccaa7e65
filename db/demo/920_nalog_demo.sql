-- Kind 401 of the demo is the monthly bill of legal entities only (its sub-kind 8, beside 400
-- of natural persons): the journal entry is the installation's kind 900. And firm 003 starts
-- its 2025 books from the balances it brought: its bank account, an invoice of 2024 still
-- owed to a supplier and its capital, in one journal entry of 1 January, posted.

update root.vd set naziv = 'Račun - pravna lica', mbroj = 'M'
 where sifra = '401' and btrim(naziv) = 'Nalog za knjiženje';

do $$
declare
    y text;
    used bool := false;
begin
    for y in select godina from public.godina loop
        execute format('select exists (select 1 from %I.dokument where vd = %L and vid = %L)',
                       'posl' || y, '401', '0')
            into used;
        exit when used;
    end loop;
    if not used then
        delete from root.vd_vid where sifra = '401' and vid = '0';
    end if;
end;
$$;

do $$
declare
    v_dokid text := '000900000001';
begin
    perform set_config('search_path', 'posl2025, public, root, funkcije', true);
    insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra, rac_broj,
                          rac_datum, rac_valuta, stt, info)
    values ('003', '000', '900', '0', '000001', v_dokid, '000', date '2025-01-01', 'N', '', '',
            date '2025-01-01', date '2025-01-01', 'U', 'Početno stanje 01.01.2025');
    insert into fpromet (kid, dokid, dokstav, datum, tip, vd, konto, entitet, sifra, rac_broj,
                         rac_datum, rac_valuta, dug)
    values ('003', v_dokid, 1, date '2025-01-01', 'N', '900', '24100', 'T', '001', '',
            null, null, 150000.00),
           ('003', v_dokid, 2, date '2025-01-01', 'N', '900', '43500', 'P', '00002', 'R-118/2024',
            date '2024-12-20', date '2025-01-19', -36000.00),
           ('003', v_dokid, 3, date '2025-01-01', 'N', '900', '30900', 'N', '', '',
            null, null, -114000.00);
    update dokument set stt = 'N' where kid = '003' and dokid = v_dokid;
    perform funkcije.kontiranje('003', v_dokid);
end;
$$;
