-- The journal entry (kind 900, "Nalog za knjiženje"): the opening balances of a firm that
-- starts on the program and any general entry. Each line is one ledger row as the accountant
-- types it: account, analytic kind and code, debit or credit, the invoice number with its date
-- and due date. Nothing is posted against the lines (the kind has no account), so they must
-- balance; posting, reversal and the ledger order window treat it as any document.
-- Numbered at the firm; the header is the number, the posting date and a note.

insert into root.vd (sifra, naziv, mbroj, hdrform, bdyform, klasa) values
    ('900', 'Nalog za knjiženje', 'F', 'HDR_NK', 'STV_NK', 'F')
on conflict (sifra) do nothing;

insert into root.vd_vid (sifra, vid, naziv, mbroj, klasa, tip, vrsta, osnov, konto, entitet,
                         placanje, prevoz, valuta, config, model) values
    ('900', '0', 'Nalog za knjiženje', 'F', 'F', 'N', 'N', 'Nalog za knjiženje', null, 'N', '', '', '', '', 'F')
on conflict (sifra, vid) do nothing;

insert into root.qklase (class, name, init, lookup, caption, message, picture) values
    ('str', 'Sifra', 'Space(12)', null, 'Šifra analitike', 'Šifra partnera, radnika ili druge analitike', ''),
    ('num', 'Duguje', '0', null, 'Duguje', 'Iznos na dugovnoj strani', '999,999,999.99'),
    ('num', 'Potrazuje', '0', null, 'Potražuje', 'Iznos na potražnoj strani', '999,999,999.99'),
    -- a journal line starts without an analytic, and its invoice dates empty (an empty one is
    -- the document's date)
    ('qry', 'NkEntitet', '"N"', (select k.lookup from root.qklase k where k.class = 'qry' and k.name = 'Entitet'),
     'Vrsta analitike', 'Vrsta analitike (N: bez analitike)', ''),
    ('dat', 'NkRacun', 'CToD("")', null, 'Datum računa', 'Datum računa (prazno: datum naloga)', ''),
    ('dat', 'NkValuta', 'CToD("")', null, 'Valuta', 'Rok plaćanja računa (prazno: datum računa)', '')
on conflict (class, name) do nothing;

-- The list of journal entries shows their debit and credit totals (the bank statement's list);
-- the lines show each row with the analytic's name and the invoice.
insert into root.qquery (sifra, upit, sum_upit, kolone, sum_kolone) values
('DS_NKB',
 'select false as sel, f.dokstav as rbroj, f.konto, f.entitet, f.sifra::char(12) as sifra,
  funkcije.analitika(f.kid, f.entitet, f.sifra)::char(30) as naziv, f.rac_broj::char(20) as racun,
  f.rac_datum, f.rac_valuta, greatest(f.dug, 0)::numeric(15,2) as duguje,
  greatest(-f.dug, 0)::numeric(15,2) as potrazuje, f.oid
from @TABELA f
where f.kid=$KLIJENT and f.dokid=$DOKID #OID
order by f.dokstav',
 'select round(sum(greatest(f.dug, 0)), 2) as duguje,
  round(sum(greatest(-f.dug, 0)), 2) as potrazuje, round(sum(f.dug), 2) as saldo
from @TABELA f
where f.kid=$KLIJENT and f.dokid=$DOKID;',
 'rbroj:"9999";konto:5;entitet:1;sifra:8;naziv:24;racun:16;rac_datum;rac_valuta;
  duguje:"999,999,999.99";potrazuje:"999,999,999.99"',
 'duguje:"999,999,999.99";potrazuje:"999,999,999.99";saldo:"999,999,999.99"')
on conflict (sifra) do nothing;

insert into root.qform (sifra, klasa, tip, naziv, dobefore, doafter, doinsert, doupdate, dodelete, ds)
select 'HDR_NK', q.klasa, q.tip, 'Nalog za knjiženje', q.dobefore, q.doafter, q.doinsert, q.doupdate,
       q.dodelete, 'DS_IZH'
from root.qform q
where q.sifra = 'HDR_IZ'
on conflict (sifra) do nothing;

insert into root.qformdef (form, id, class, name, value, caption, disabled)
select 'HDR_NK', d.id, d.class, d.name, d.value, d.caption, d.disabled
from (values
    (1, 'str', 'Broj', (select value from root.qformdef where form = 'HDR_IZ' and name = 'Broj'),
     'Broj naloga', true),
    (2, 'dat', 'Datum', 'bDs:Datum', 'Datum knjiženja', false),
    (3, 'str', 'Napomena', (select value from root.qformdef where form = 'HDR_IZ' and name = 'Napomena'),
     'Opis naloga', false)) d (id, class, name, value, caption, disabled)
on conflict (form, id) do nothing;

-- A line keeps what was typed; its amount is the debit less the credit (one of them is typed).
-- An empty invoice date or due date is the document's at posting.
insert into root.qform (sifra, klasa, tip, naziv, dobefore, doafter, doinsert, doupdate, dodelete, ds) values
('STV_NK', 'B', 'F', 'Stavke naloga za knjiženje', '.T.', '.T.',
 'PGEXEC(, "insert into " + bVd:Tabela + " (kid, dokid, datum, tip, vd, konto, entitet, sifra, rac_broj, rac_datum, rac_valuta, dug) values ("'
 || ' + PGDATA(bMb:Klijent) + "," + PGDATA(bDokId) + "," + PGDATA(bHdr:Datum) + "," + PGDATA(bVd:Tip) + "," + PGDATA(bVd:Sifra)'
 || ' + "," + PGDATA(AllTrim(bDlg:strKonto)) + "," + PGDATA(bDlg:qryNkEntitet:Sifra) + "," + PGDATA(AllTrim(bDlg:strSifra))'
 || ' + "," + PGDATA(AllTrim(bDlg:strRacun)) + "," + PGDATA(bDlg:datNkRacun) + "," + PGDATA(bDlg:datNkValuta)'
 || ' + "," + PGDATA(bDlg:numDuguje - bDlg:numPotrazuje) + ");")',
 'PGEXEC(, "update " + bVd:Tabela + " set konto=" + PGDATA(AllTrim(bDlg:strKonto)) + ", entitet=" + PGDATA(bDlg:qryNkEntitet:Sifra)'
 || ' + ", sifra=" + PGDATA(AllTrim(bDlg:strSifra)) + ", rac_broj=" + PGDATA(AllTrim(bDlg:strRacun))'
 || ' + ", rac_datum=" + PGDATA(bDlg:datNkRacun) + ", rac_valuta=" + PGDATA(bDlg:datNkValuta)'
 || ' + ", dug=" + PGDATA(bDlg:numDuguje - bDlg:numPotrazuje)'
 || ' + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")',
 'PGEXEC(, "delete from " + bVd:Tabela + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";")',
 'DS_NKB')
on conflict (sifra) do nothing;

insert into root.qformdef (form, id, class, name, value, caption, disabled) values
    ('STV_NK', 1, 'str', 'Konto', 'PadR(bDs:Konto, 5)', null, false),
    ('STV_NK', 2, 'qry', 'NkEntitet', 'iif(Empty(bDs:Entitet), "N", bDs:Entitet)', null, false),
    ('STV_NK', 3, 'str', 'Sifra', 'PadR(bDs:Sifra, 12)', null, false),
    ('STV_NK', 4, 'str', 'Racun', 'PadR(bDs:Racun, 30)', 'Broj računa', false),
    ('STV_NK', 5, 'dat', 'NkRacun', 'bDs:Rac_Datum', null, false),
    ('STV_NK', 6, 'dat', 'NkValuta', 'bDs:Rac_Valuta', null, false),
    ('STV_NK', 7, 'num', 'Duguje', 'bDs:Duguje', null, false),
    ('STV_NK', 8, 'num', 'Potrazuje', 'bDs:Potrazuje', null, false)
on conflict (form, id) do nothing;

-- Printed as the other financial documents are.
insert into root.vd_report_link (vd, vid, sifra, poredak)
select '900', '0', l.sifra, l.poredak
from root.vd_report_link l
where l.vd = '300' and l.vid = '0'
on conflict (vd, sifra, vid) do nothing;
