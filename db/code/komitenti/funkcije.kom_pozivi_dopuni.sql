-- zpvdb: function funkcije.kom_pozivi_dopuni()
-- Bills referenced before the delivery place was part of the reference ("MM-YY-<object>-
-- <customer>") get the customer's delivery place of that object (the first by code): on the
-- bill, its lines, its ledger rows and the receipts that paid it, in every year. Only rows of
-- documents of service customers: a supplier's reference of the same shape stays as it is.
create or replace function funkcije.kom_pozivi_dopuni()
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    s text;
    t record;
begin
    for s in select 'posl' union all select 'posl' || g.godina from public.godina g loop
        for t in select * from (values ('dokument', 'rac_poziv', 'and x.entitet = ''K'''),
                                       ('fpromet', 'rac_poziv', 'kupca'),
                                       ('gknjiga', 'rac_poziv', 'kupca'),
                                       ('gknjiga', 'poziv', 'and x.entitet = ''K'''),
                                       ('priznanica_stav', 'poziv', 'kupca')) v (tabela, kolona, uslov) loop
            continue when pg_catalog.to_regclass(pg_catalog.format('%I.%I', s, t.tabela)) is null;
            execute pg_catalog.format(
                'update %1$I.%2$I x set %3$I = m.novi '
                'from (select f.kid, f.stari, f.stari || ''-'' || min(f.sifra) as novi '
                '      from (select distinct p.kid, p.%3$I as stari, k.sifra '
                '            from %1$I.%2$I p '
                '            join root.komitenti_fakture k on k.klijent = p.kid '
                '             and k.mbroj = pg_catalog.split_part(p.%3$I, ''-'', 3) '
                '             and pg_catalog.lpad(pg_catalog.btrim(k.komitent), 6, ''0'') '
                '                 = pg_catalog.split_part(p.%3$I, ''-'', 4) '
                '            where p.%3$I ~ ''^[0-9]{2}-[0-9]{2}-[^-]+-[^-]+$'') f '
                '      group by f.kid, f.stari) m '
                'where x.kid = m.kid and x.%3$I = m.stari %4$s',
                s, t.tabela, t.kolona,
                case when t.uslov = 'kupca'
                     then pg_catalog.format('and exists (select 1 from %I.dokument d where d.kid = x.kid '
                                            'and d.dokid = x.dokid and d.entitet = ''K'')', s)
                     else t.uslov end);
        end loop;
    end loop;
end;
$function$;
