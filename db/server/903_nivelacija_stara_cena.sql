-- A price change's line proposes the old price: once the item is chosen, the stock's selling
-- price of it in the object on the change's date (the server sets it on a line left without
-- one and refuses another).
update root.qformdef
   set onfocusin = $s$Eval({|p| iif(p > 0, bDlg:SetData("numCena", p), NIL)}, iif(Empty(bDlg:ValByName("selArtikal"):Sifra), 0, PGGET(, "select coalesce(funkcije.cena_zalihe(" + PGDATA(bDlg:External:bMb:Klijent) + ", " + PGDATA(bDlg:External:bMb:Sifra) + ", funkcije.artikal_kod(" + PGDATA(bDlg:External:bMb:Maska) + ", " + PGDATA(bDlg:ValByName("selArtikal"):Sifra) + "), " + PGDATA(bDlg:External:bHdr:Datum) + "::date, " + PGDATA(bDlg:External:bHdr:DokId) + "), 0)")))$s$
 where form = 'STV_NV' and name in ('Prodajna', 'Cena');
