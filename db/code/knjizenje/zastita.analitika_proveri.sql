-- zpvdb: function zastita.analitika_proveri(text,text[])
-- Every non-zero ledger row is on an account of the chart of accounts.
-- A non-zero ledger row on an analytic entity that names one of its kind (a partner, a
-- customer, an employee, ...) must name which: without the code it is nobody's and every
-- reader by analytic misses it. The own firm ("I") and no analytic ("N", or none at all) need
-- none. A money or journal line is named by its own number, any other row by its number in
-- the ledger.
create or replace function zastita.analitika_proveri(p_klijent text, p_dokids text[])
 returns void
 language plpgsql
 stable
as $function$
declare
    g record;   -- document, line, account, entity: the same types from both looks
begin
    -- an account the chart does not hold is nobody's: the statements would take it by its
    -- group and the inquiries show it without a name
    select g0.dokid::text as dokid, g0.dokstav, btrim(g0.konto)::text as konto into g
      from gknjiga g0
     where g0.kid = p_klijent::bpchar and g0.dokid = any (p_dokids::bpchar[])
       and (g0.dug <> 0 or g0.pot <> 0)
       and not exists (select 1 from root.ravnik r where r.sifra = g0.konto)
     order by g0.dokid, g0.dokstav limit 1;
    if found then
        raise exception 'Dokument %, stavka %: konto % ne postoji u kontnom planu.', g.dokid, g.dokstav, g.konto
            using errcode = 'check_violation';
    end if;
    select f.dokid::text as dokid, f.dokstav, btrim(coalesce(nullif(btrim(f.konto), ''), v.konto))::text as konto,
           coalesce(nullif(f.entitet, ''), d.entitet)::text as entitet into g
      from dokument d
      join root.vd_vid v on v.sifra = d.vd and v.vid = d.vid
      join fpromet f on f.kid = d.kid and f.dokid = d.dokid
     where d.kid = p_klijent::bpchar and d.dokid = any (p_dokids::bpchar[])
       and v.klasa = 'F' and v.vrsta in ('B', 'G', 'N') and d.stt in ('N', 'K')
       and round(f.dug, 2) <> 0
       and nullif(btrim(coalesce(nullif(btrim(f.entitet), ''), d.entitet)), '') not in ('N', 'I')
       and nullif(btrim(coalesce(nullif(btrim(f.sifra), ''), d.sifra)), '') is null
     order by f.dokid, f.dokstav limit 1;
    if not found then
        select g0.dokid::text as dokid, g0.dokstav, btrim(g0.konto)::text as konto,
               g0.entitet::text as entitet into g
          from gknjiga g0
         where g0.kid = p_klijent::bpchar and g0.dokid = any (p_dokids::bpchar[])
           and (g0.dug <> 0 or g0.pot <> 0) and nullif(btrim(g0.entitet), '') not in ('N', 'I')
           and nullif(btrim(g0.sifra), '') is null
         order by g0.dokid, g0.dokstav limit 1;
    end if;
    if found then
        raise exception 'Dokument %, stavka %: konto % ima analitiku "%" bez šifre.',
            g.dokid, g.dokstav, g.konto, g.entitet
            using errcode = 'check_violation';
    end if;
end;
$function$;
revoke all on function zastita.analitika_proveri(text,text[]) from public;
