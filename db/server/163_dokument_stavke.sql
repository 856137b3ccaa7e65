-- Correcting a line of the installed kinds recomputes what entering it computes (discount
-- amount, base, VAT, margin, the rate of the tariff), so a corrected line carries amounts that
-- agree with its price and posts them. Before, only the typed columns changed and the base and
-- VAT of the line stayed as they were entered.

-- Goods receipt: the typed invoice price, discount and selling price give the rest.
update root.qform set doupdate =
 'PGEXEC(, "update " + bVd:Tabela + " set sifra=x.s, tarifa=x.t, stopa=x.st, ulaz=x.q, ncena=x.c, rabprc=x.rb, rabizn=round(x.c*x.rb/100, 6), pcena=x.pc,'
 || ' osnovica=round(x.pc*100/(100+x.st), 6), porez=round(x.pc - x.pc*100/(100+x.st), 6), marizn=round(x.pc*100/(100+x.st) - x.c*(1-x.rb/100), 6),'
 || ' marprc=case when x.c*(1-x.rb/100) = 0 then 0 else round((x.pc*100/(100+x.st) - x.c*(1-x.rb/100))*100/(x.c*(1-x.rb/100)), 3) end, dcena=x.c'
 || ' from (select " + PGDATA(AllTrim(bDlg:strArtikal)) + "::char(6) as s, " + PGDATA(bDlg:numTarifa) + "::int as t,'
 || ' coalesce((select stopa from tarife where sifra=" + PGDATA(bDlg:numTarifa) + "), 0) as st, " + PGDATA(bDlg:numKolicina) + "::numeric as q,'
 || ' " + PGDATA(bDlg:numCena) + "::numeric as c, " + PGDATA(bDlg:numRabat) + "::numeric as rb, " + PGDATA(bDlg:numProdajna) + "::numeric as pc) x'
 || ' where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")'
where sifra = 'STV_RU';

-- Invoice: the line shows its price after the discount; the form starts from the price before
-- it, and the correction takes the discount off again.
update root.qform set doupdate =
 'PGEXEC(, "update " + bVd:Tabela + " set sifra=x.s, tarifa=x.t, stopa=x.st, izlaz=x.q, rabprc=x.rb, osnovica=round(x.c*(1-x.rb/100), 6),'
 || ' porez=round(x.c*(1-x.rb/100)*x.st/100, 6), pcena=round(x.c*(1-x.rb/100)*(100+x.st)/100, 2)'
 || ' from (select " + PGDATA(AllTrim(bDlg:strArtikal)) + "::char(6) as s, " + PGDATA(bDlg:numTarifa) + "::int as t,'
 || ' coalesce((select stopa from tarife where sifra=" + PGDATA(bDlg:numTarifa) + "), 0) as st, " + PGDATA(bDlg:numKolicina) + "::numeric as q,'
 || ' " + PGDATA(bDlg:numCena) + "::numeric as c, " + PGDATA(bDlg:numRabat) + "::numeric as rb) x'
 || ' where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")'
where sifra = 'STV_RI';

update root.qformdef set value = 'iif(bDs:Rabat < 100, Round(bDs:Cena*100/(100 - bDs:Rabat), 2), bDs:Cena)'
where form = 'STV_RI' and class = 'num' and name = 'Cena';

-- Financial lines: base and VAT come out of the amount with VAT, as on entry. An advance line
-- shows its stored (negated) amount, so the typed amount is negated back first.
update root.qform f set doupdate =
 'PGEXEC(, "update " + bVd:Tabela + " set konto=x.kt, rac_broj=x.rb, tarifa=x.t, stopa=x.st, osnovica=' || r.osnovica
 || ', pdv=' || r.pdv || ', priznat=' || r.pdv || ', dug=' || r.dug
 || ' from (select " + PGDATA(AllTrim(bDlg:strKonto)) + "::char(5) as kt, " + PGDATA(AllTrim(bDlg:strNapomena)) + " as rb, " + PGDATA(bDlg:numTarifa) + "::int as t,'
 || ' coalesce((select stopa from tarife where sifra=" + PGDATA(bDlg:numTarifa) + "), 0) as st, ' || r.znak || '" + PGDATA(bDlg:numIznos) + "::numeric as iz) x'
 || ' where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")'
from (values
    ('STV_FU', 'round(x.iz*100/(100+x.st), 2)', 'round(x.iz - x.iz*100/(100+x.st), 2)', 'x.iz', ''),
    ('STV_ZT', 'round(x.iz*100/(100+x.st), 2)', 'round(x.iz - x.iz*100/(100+x.st), 2)', 'x.iz', ''),
    ('STV_AV', '-round(x.iz*100/(100+x.st), 2)', '-round(x.iz - x.iz*100/(100+x.st), 2)', '-x.iz', '-'))
    r (sifra, osnovica, pdv, dug, znak)
where f.sifra = r.sifra;
