-- The limited demo group does not see the promotions, as it sees no other top menu.
insert into root.korisnik_grupa_meni (grupa, meni, status) values ('002', 3300, false)
on conflict (grupa, meni) do update set status = false;

-- Promotion rules of the demo shop "Prodavnica Centar": a discount on the items of the
-- promotion group, a weekend discount on drinks, and a voucher for a large receipt.
insert into root.akcije (klijent, objekat, sifra, poredak, tip, naziv, poruka, tekst, upiti, uslov,
                         iznos, kombinuj, status) values
    ('001', '002', 1, 1, 'P', 'Akcijska ponuda -10%',
     'Odobren popust $POPUST% na akcijske artikle, ukupno $IZNOS din.',
     'Ostvarili ste popust od $IZNOS din.' || chr(13) || chr(10) || 'Kasir: @KASIR',
     '', '$STV.GRP=''AKC''', '10', false, true),
    ('001', '002', 2, 2, 'P', 'Vikend pića -5%',
     'Vikend popust na pića: $IZNOS din.', '',
     '', '$DOK.DANUNED in ($SUBOTA, $NEDELJA) and $STV.ORG=''11''', '5', true, true),
    ('001', '002', 3, 3, 'V', 'Vaučer za račun preko 5000',
     'Izdati vaučer od $VREDNOST din.',
     'VAUČER $VREDNOST din.' || chr(13) || chr(10) || 'Važi do @VAZI' || chr(13) || chr(10) || 'Račun @DOKID',
     'select count(*) as stavki from $RACUN',
     '$DOK.IZNOS >= 5000 and $AGG.STAVKI >= 2',
     'select 500 as vrednost, to_char(current_date + 30, ''DD.MM.YYYY'') as vazi',
     false, true);
