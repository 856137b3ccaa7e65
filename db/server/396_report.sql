-- The lists' conditions are the definitions' own: the calling window hands only the values of
-- its search, which the definition binds ($), so nothing a user typed becomes statement text.
-- A value left out (NULL) does not narrow the list.

-- The example codebook list: the searched text finds a code or a part of the name.
update root.vd_report
set sadrzaj = replace(replace(sadrzaj,
        'where true @Filter',
        'where ($Search is null or a.sifra=$Search or to_ascii(a.naziv) ilike to_ascii(''%'' || $Search || ''%''))'),
        '"params": {"Filter": "", "Sort": "a.sifra"}',
        '"params": {"Search": null, "Sort": "a.sifra"}')
where sifra = 'PRIMER_SIFARNIK';

-- The firms: one firm by its code (the window opens on the current firm) or the searched text
-- as the register searches it (code, part of the name, PIB, MB).
update root.vd_report
set sadrzaj = replace(replace(sadrzaj,
        'where true @Filter',
        'where ($Sifra is null or k.sifra=$Sifra) and ($Search is null or k.sifra=$Search or to_ascii(k.naziv) ilike to_ascii(''%'' || $Search || ''%'') or k.pib=$Search or k.mb=$Search)'),
        '"params": {"Filter": "", "Sort": "k.sifra"}',
        '"params": {"Sifra": null, "Search": null, "Sort": "k.sifra"}')
where sifra = 'KLIJENTI_LISTA';

-- The partners: nothing before the register's first search (Trazeno false), then the kind
-- and the searched text as the register searches them (code, part of the name, PIB, MB, web).
update root.vd_report
set sadrzaj = replace(replace(sadrzaj,
        'where @Filter',
        'where $Trazeno and ($Tip is null or p.tip=$Tip) and ($Search is null or p.sifra=$Search or to_ascii(p.naziv) ilike to_ascii(''%'' || $Search || ''%'') or p.pib=$Search or p.mb=$Search or p.web=$Search)'),
        '"params": {"Filter": "true", "Sort": "p.sifra"}',
        '"params": {"Trazeno": true, "Tip": null, "Search": null, "Sort": "p.sifra"}')
where sifra = 'PARTNERI_LISTA';
