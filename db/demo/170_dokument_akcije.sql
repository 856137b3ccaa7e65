-- Actions of the goods receipts (kind 100) defined in the database: an export of the lines to a
-- text file, a script that gives every line a discount and the document a note, and three
-- forms on function keys (F05 corrects a line's quantity, F06 enters an item quickly with the
-- document's partner and note taken by its data query, F08 deletes a line). Every value
-- reaches a statement through PGDATA; the data query takes the row's values with "$".

insert into root.qklase (class, name, init, lookup, caption, message, picture) values
    ('str', 'Fajl', 'Space(120)', null, 'Fajl', 'Putanja fajla', '')
on conflict (class, name) do nothing;

insert into root.qform (sifra, klasa, tip, naziv, dobefore, doafter, doinsert, doupdate, dodelete, ds) values
('AKC_IZVOZ', 'A', 'A', 'Izvoz stavki u tekstualni fajl', '', $s$FILESAVE(AllTrim(bDlg:strFajl), PGGET(, "select coalesce(string_agg(trim(r.sifra) || ';' || r.ulaz::numeric(15,3) || ';' || r.pcena, chr(13) || chr(10) order by r.dokstav), '') from " + bVd:Tabela + " r where r.kid=" + PGDATA(bMb:Klijent) + " and r.dokid=" + PGDATA(bHdr:DokId) + ";"))$s$,
 '', '', '', null),
('AKC_RABAT', 'A', 'A', 'Rabat na sve stavke', '', $s$PGEXEC(, "update " + bVd:Tabela + " set rabprc=" + PGDATA(bDlg:numRabat) + ", rabizn=round(ncena*" + PGDATA(bDlg:numRabat) + "/100, 6) where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + "; update dokument set info=" + PGDATA(AllTrim(bDlg:strNapomena)) + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and stt<>'K';")$s$,
 '', '', '', null),
('KEY_KOL', 'B', 'F', 'Izmena količine', '', '', '',
 $s$PGEXEC(, "update " + bVd:Tabela + " set ulaz=" + PGDATA(bDlg:numKolicina) + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";") .AND. Empty(bBdy:Refresh())$s$,
 '', null),
('KEY_ART', 'B', 'F', 'Brzi unos artikla', '', '',
 $s$PGEXEC(, "insert into " + bVd:Tabela + " (kid, dokid, magacin, sifra, tip, vd, datum, tarifa, stopa, ulaz, ent_klasa, ent_sifra, zt) values (" + PGDATA(bMb:Klijent) + "," + PGDATA(bDokId) + "," + PGDATA(bMb:Sifra) + "," + PGDATA(AllTrim(bDlg:strArtikal)) + ",'U'," + PGDATA(bVd:Sifra) + "," + PGDATA(bHdr:Datum) + ",1,(select stopa from tarife where sifra=1)," + PGDATA(bDlg:numKolicina) + ",'P'," + PGDATA(AllTrim(bIds:Partner)) + "," + PGDATA(bIds:Napomena) + ");") .AND. Empty(bBdy:Refresh())$s$,
 '', '', null),
('KEY_BRIS', 'B', 'F', 'Brisanje stavke', '', '', '', '',
 $s$PGEXEC(, "delete from " + bVd:Tabela + " where kid=" + PGDATA(bMb:Klijent) + " and dokid=" + PGDATA(bHdr:DokId) + " and dokstav=" + PGDATA(bBdy:RBroj) + ";") .AND. Empty(bBdy:Refresh())$s$,
 null)
on conflict (sifra) do nothing;

insert into root.qformdef (form, id, class, name, value, caption, disabled) values
    ('AKC_IZVOZ', 1, 'str', 'Fajl', null, 'Fajl za izvoz', false),
    ('AKC_RABAT', 1, 'num', 'Rabat', null, 'Rabat % na sve stavke', false),
    ('AKC_RABAT', 2, 'str', 'Napomena', null, 'Napomena dokumenta', false),
    ('KEY_KOL', 1, 'str', 'Artikal', 'bDs:Sifra', null, true),
    ('KEY_KOL', 2, 'num', 'Kolicina', 'bDs:Kolicina', 'Nova količina', false),
    ('KEY_ART', 1, 'str', 'Artikal', 'bDs:Sifra', null, false),
    ('KEY_ART', 2, 'num', 'Kolicina', 'bDs:Kolicina', null, false),
    ('KEY_BRIS', 1, 'str', 'Artikal', 'bDs:Sifra', null, true),
    ('KEY_BRIS', 2, 'num', 'Kolicina', 'bDs:Kolicina', null, true)
on conflict (form, id) do nothing;

insert into root.qakcije (vd, tip, izvor, naziv, poredak, forma, ds, ds_hdr_query) values
    ('100', 'E', 'TXT', 'Stavke u tekstualni fajl', 1, 'AKC_IZVOZ', false, null),
    ('100', 'S', 'RAB', 'Rabat na sve stavke', 1, 'AKC_RABAT', false, null),
    ('100', 'A', 'U05', 'Izmena količine', 1, 'KEY_KOL', false, null),
    ('100', 'A', 'I06', 'Brzi unos artikla', 2, 'KEY_ART', true,
     'select btrim($HDR.PAR_SIFRA) as partner, $HDR.INFO::text as napomena;'),
    ('100', 'A', 'D08', 'Brisanje stavke', 3, 'KEY_BRIS', false, null)
on conflict (vd, tip, izvor) do nothing;
