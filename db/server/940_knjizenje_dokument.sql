-- A ledger or VAT row belongs to a document of its year (the triggers `*_dokument_*` refuse
-- any other from the workstation role): a row of no document is counted by every book and
-- balance, shown by no window and removed by no re-post. Rows of no document already there
-- are named here and kept, for the bookkeeper to correct or delete in the order window.
do $$
declare
    s text;
    t text;
    n bigint;
    primeri text;
begin
    for s in select 'posl' union all select 'posl' || g.godina from public.godina g order by 1 loop
        foreach t in array array['gknjiga', 'pdvnalog'] loop
            continue when pg_catalog.to_regclass(pg_catalog.quote_ident(s) || '.' || t) is null;
            execute pg_catalog.format(
                'select count(*), pg_catalog.string_agg(distinct x.kid || ''/'' || x.dokid, '', '')'
                ' from %1$I.%2$I x where not exists (select 1 from %1$I.dokument d'
                ' where d.kid = x.kid and d.dokid = x.dokid)', s, t)
               into n, primeri;
            if n > 0 then
                raise warning 'Redovi bez dokumenta u %.%: % (firma/dokument: %); nisu obrisani.', s, t, n,
                    pg_catalog.left(primeri, 2000);
            end if;
        end loop;
    end loop;
end;
$$;
