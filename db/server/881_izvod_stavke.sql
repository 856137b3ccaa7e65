-- A bank statement or cash payout typed in the document window: each line asks for its
-- counterpart (a partner, by the look-up the other line forms have) and takes its analytic
-- from the line's account, as an imported statement's item does; a line on an account without
-- analytics (a bank fee) names nobody.
update root.qformdef set id = id + 10 where form = 'STV_IZ' and id >= 2;
update root.qformdef set id = id - 9 where form = 'STV_IZ' and id >= 12;
insert into root.qformdef (form, id, class, name, value, lookup, caption, disabled)
values ('STV_IZ', 2, 'sel', 'Partner', 'bDs:Sifra',
        $s$Eval({|o| o:QuerySearch := "select sifra, naziv, 'ID:'||sifra as id from partneri where 'ID:'||sifra=$BUFFER or sifra like $BUFFER||'%' or to_ascii(naziv) ilike to_ascii('%@BUFFER%') order by sifra;", o:QueryReturn := "select sifra, naziv from partneri where 'ID:'||sifra=$BUFFER;", o}, TType():New())$s$,
        'Komitent', false)
on conflict (form, id) do nothing;

update root.qform set
    doinsert = replace(replace(doinsert,
        $s$PGDATA(bVd:Entitet) + "::char(1) as e, " + PGDATA(AllTrim(bHdr:Par_Sifra)) + " as s, "$s$,
        $s$PGDATA(iif(bDlg:selPartner:Exist("Sifra"), AllTrim(bDlg:selPartner:Sifra), "")) + " as s0, "$s$),
        $s$ select k, d, dt, tp, v, rb, dt, dt, kt, e, s, t, st, 0, 0, 0, iz from (select $s$,
        $s$ select k, d, dt, tp, v, rb, dt, dt, kt, a.e, case when a.e = 'P' then s0 else '' end, t, st, 0, 0, 0, iz from (select $s$),
    doupdate = replace(doupdate,
        $s$ osnovica=0, pdv=0, priznat=0, dug=x.iz from (select " + PGDATA(bDlg:numIznos) + "::numeric as iz) x where $s$,
        $s$ entitet=x.e, sifra=case when x.e = 'P' then x.s else '' end, osnovica=0, pdv=0, priznat=0, dug=x.iz from (select " + PGDATA(bDlg:numIznos) + "::numeric as iz, coalesce((select r.entitet from ravnik r where r.sifra=" + PGDATA(AllTrim(bDlg:strKonto)) + "), '') as e, " + PGDATA(iif(bDlg:selPartner:Exist("Sifra"), AllTrim(bDlg:selPartner:Sifra), "")) + " as s) x where $s$)
where sifra = 'STV_IZ';
update root.qform set doinsert = replace(doinsert, $s$::numeric as iz) x;")$s$,
        $s$::numeric as iz) x cross join lateral (select coalesce((select r.entitet from ravnik r where r.sifra = x.kt), '') as e) a;")$s$)
where sifra = 'STV_IZ';
