-- zpvdb: function funkcije.avans_par_prekid(text,character,character,boolean)
-- An advance and the invoice that takes it up are one pair while the take-up stands: what would
-- part them is refused, naming the other document. The advance invoice may be neither deleted,
-- stepped back nor have its lines changed; the invoice may have no line changed (`p_stavke`)
-- and, while its deduction is posted, be neither deleted nor stepped back (a deduction still
-- in entry goes with it). Answers the refusal, or NULL when the document may go on.
create or replace function funkcije.avans_par_prekid(p_shema text, p_kid character, p_dokid character,
                                                     p_stavke boolean)
 returns text
 language plpgsql
 stable
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    g text := substr(p_shema, 5);
    uzeto text;
    umanjenje text;
begin
    select string_agg(distinct x.lnk_godina || '/' || substr(x.lnk_dokid, 1, 3) || '-'
                      || substr(x.lnk_dokid, 4, 3) || '-' || substr(x.lnk_dokid, 7), ', ')
      into uzeto
      from public.avans x
     where x.klijent = p_kid and x.vrsta = 'I' and x.izn_ko <> 0 and x.godina = g and x.dokid = p_dokid;
    if uzeto is not null then
        return format('Avansni račun %s-%s-%s je iskorišćen u dokumentu %s: prvo uklonite avans iz tog dokumenta.',
                      substr(p_dokid, 1, 3), substr(p_dokid, 4, 3), substr(p_dokid, 7), uzeto);
    end if;
    select string_agg(distinct x.godina || '/' || substr(x.dokid, 1, 3) || '-' || substr(x.dokid, 4, 3)
                      || '-' || substr(x.dokid, 7), ', ')
      into uzeto
      from public.avans x
     where x.klijent = p_kid and x.vrsta = 'I' and x.izn_ko <> 0 and x.lnk_godina = g and x.lnk_dokid = p_dokid;
    if uzeto is null then
        return null;
    end if;
    if p_stavke then
        return format('Dokument %s-%s-%s ima uključen avans %s: prvo isključite avans iz dokumenta.',
                      substr(p_dokid, 1, 3), substr(p_dokid, 4, 3), substr(p_dokid, 7), uzeto);
    end if;
    execute format('select string_agg(distinct substr(u.dokid, 1, 3) || ''-'' || substr(u.dokid, 4, 3) || ''-'''
                   ' || substr(u.dokid, 7) || '' (status "'' || u.stt || ''")'', '', '')'
                   ' from public.avans x join %I.dokument u on u.kid = x.klijent and u.dokid = x.lnk_avans'
                   ' where x.klijent = $1 and x.vrsta = ''I'' and x.lnk_godina = $2 and x.lnk_dokid = $3'
                   ' and u.stt in (''N'', ''K'')', p_shema)
       into umanjenje using p_kid, g, p_dokid;
    if umanjenje is not null then
        return format('Dokument %s-%s-%s ima uključen avans %s, umanjen dokumentom %s: prvo isključite avans iz dokumenta.',
                      substr(p_dokid, 1, 3), substr(p_dokid, 4, 3), substr(p_dokid, 7), uzeto, umanjenje);
    end if;
    return null;
end;
$function$;
revoke all on function funkcije.avans_par_prekid(text,character,character,boolean) from public;
