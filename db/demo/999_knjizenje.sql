-- Last of the demo files: every demo document out of entry is posted once all of them and
-- their lines, advances and costs are in, so the ledger and the VAT records agree with them.
do $$
declare
    g text;
begin
    for g in select 'posl' || godina from public.godina order by godina loop
        perform set_config('search_path', format('%I, public, root, funkcije', g), true);
        perform funkcije.kontiranje(d.kid, d.dokid)
        from dokument d
        where d.stt in ('N', 'K')
        order by d.datum, d.dokid;
    end loop;
end;
$$;
reset search_path;
