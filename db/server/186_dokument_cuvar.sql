-- The guard of posted lines runs before the stock triggers of the same statement: those post
-- the touched documents again, and a document written by this transaction passes the guard, so
-- a guard that ran after them let a posted line change through. An account code changed in the
-- chart is carried into posted lines (102): a new code for the same account, not a new content
-- of the document, so the guard leaves `konto` alone.
select funkcije.ddl_sve_godine(string_agg(format($ddl$
drop trigger if exists %1$s_proknjizen_unos on @SHEMA.%1$s;
drop trigger if exists %1$s_proknjizen_izmena on @SHEMA.%1$s;
drop trigger if exists %1$s_proknjizen_brisanje on @SHEMA.%1$s;
create trigger %1$s_0proknjizen_unos after insert on @SHEMA.%1$s
    referencing new table as nove for each statement
    execute function funkcije.stavke_proknjizenog();
create trigger %1$s_0proknjizen_izmena after update on @SHEMA.%1$s
    referencing old table as stare new table as nove for each statement
    execute function funkcije.stavke_proknjizenog(%2$s);
create trigger %1$s_0proknjizen_brisanje after delete on @SHEMA.%1$s
    referencing old table as stare for each statement
    execute function funkcije.stavke_proknjizenog();
$ddl$, t.tabela, (select string_agg(quote_literal(k), ', ') from unnest(t.kolone) k)), ''))
from (values
    ('rpromet', array['kid', 'dokid', 'dokstav', 'magacin', 'sifra', 'tip', 'vd', 'datum', 'tarifa', 'stopa',
                      'ulaz', 'izlaz', 'ncena', 'rabprc', 'rabizn', 'marprc', 'marizn', 'osnovica', 'porez',
                      'pcena']),
    ('fpromet', array['kid', 'dokid', 'dokstav', 'datum', 'tip', 'vd', 'rac_broj', 'rac_poziv', 'rac_datum',
                      'rac_valuta', 'entitet', 'sifra', 'tarifa', 'stopa', 'osnovica', 'pdv',
                      'priznat', 'dug']),
    ('cpromet', array['kid', 'dokid', 'dokstav', 'tip', 'entitet', 'id', 'objekat', 'sifra', 'trzisna',
                      'planska', 'rabat']),
    ('kpromet', array['kid', 'dokid', 'dokstav']),
    ('vpromet', array['kid', 'dokid', 'dokstav']))
    t (tabela, kolone);
