-- Posting runs as the owner with one check of the user's rights per call: the policies of the
-- year tables are then not read again by each of its statements and rows (every statement of
-- a posting would evaluate the user's firms and kinds anew), and the mass re-post's scratch
-- tables are the owner's (the workstation role makes no temporary tables). A document the
-- user may not see is "not there", as the policies would have it.

-- The business year a caller's unqualified names reach: the schema of the document table his
-- search path finds, which must be the model year or a business year.
create function zastita.godina_shema(p_dokument regclass)
returns text
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
declare
    s text;
begin
    select n.nspname into s
    from pg_catalog.pg_class c
    join pg_catalog.pg_namespace n on n.oid = c.relnamespace
    where c.oid = p_dokument and c.relname = 'dokument'
      and (n.nspname = 'posl'
           or n.nspname in (select 'posl' || g.godina from public.godina g));
    if s is null then
        raise exception 'Tabela % nije tabela dokumenata poslovne godine.', p_dokument
            using errcode = '42501';
    end if;
    return s;
end;
$$;

-- True when the logged-in user may see the firm's documents of every kind given (the rule of
-- the policies, read once); the installer's and the owner's sessions may post anything.
create function zastita.dokumenti_dozvoljeni(p_klijent text, p_vrste bpchar[])
returns bool
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
declare
    izuzete bpchar[];
    sve bool;
begin
    if pg_catalog.pg_has_role(session_user, 'zpv_vlasnik', 'USAGE') or zastita.instalater() then
        return true;
    end if;
    if not coalesce(p_klijent = any (zastita.firme()::text[]), false) then
        return false;
    end if;
    izuzete := zastita.vrste_izuzete();
    sve := zastita.vrste_sve();
    return not exists (select 1 from pg_catalog.unnest(p_vrste) v (vd)
                       where ((v.vd = any (izuzete)) <> sve) is not true);
end;
$$;

-- The year's tables first after the catalog, for the posting functions' unqualified names; the
-- name was checked by zastita.godina_shema. It sets the path of the definer function that
-- calls it (a path of its own would be undone when it returns).
create function zastita.godina_na_putu(p_shema text)
returns void
language sql volatile as $$
    select pg_catalog.set_config('search_path',
                                 pg_catalog.format('pg_catalog, %I, pg_temp', p_shema), true);
$$;

-- The posting of one document as it was, now run only by the definer below.
alter function funkcije.kontiranje(text, text) rename to kontiranje_dokumenta;
alter function funkcije.kontiranje_dokumenta(text, text) set schema zastita;
revoke all on function zastita.kontiranje_dokumenta(text, text) from public;

create function zastita.kontiranje(p_dokument regclass, p_klijent text, p_dokid text)
returns bool
language plpgsql volatile security definer set search_path = pg_catalog, pg_temp as $$
declare
    s text := zastita.godina_shema(p_dokument);
    v bpchar;
begin
    perform zastita.godina_na_putu(s);
    select d.vd into v from dokument d where d.kid = p_klijent::bpchar and d.dokid = p_dokid::bpchar;
    if found and not zastita.dokumenti_dozvoljeni(p_klijent, array[v]) then
        raise exception 'Dokument % ne postoji.', p_dokid;
    end if;
    return zastita.kontiranje_dokumenta(p_klijent, p_dokid);
end;
$$;
revoke all on function zastita.kontiranje(regclass, text, text) from public;
do $$
begin
    execute pg_catalog.format('grant execute on function zastita.kontiranje(regclass, text, text) to %I',
                              current_setting('zpvdb.role'));
end
$$;

-- Posts a document of the year on the caller's search path (docs/POSTING.md).
create function funkcije.kontiranje(p_klijent text, p_dokid text)
returns bool
language sql volatile as $$
    select zastita.kontiranje(pg_catalog.to_regclass('dokument'), p_klijent, p_dokid);
$$;

-- The mass re-post likewise: one check over the kinds of all the documents given.
alter function funkcije.kontiranje_vise(text, text[]) rename to kontiranje_vise_dokumenata;
alter function funkcije.kontiranje_vise_dokumenata(text, text[]) set schema zastita;
revoke all on function zastita.kontiranje_vise_dokumenata(text, text[]) from public;

create function zastita.kontiranje_vise(p_dokument regclass, p_klijent text, p_dokids text[])
returns table (dokid text, knjizen bool)
language plpgsql volatile security definer set search_path = pg_catalog, pg_temp as $$
declare
    s text := zastita.godina_shema(p_dokument);
    x text;
begin
    perform zastita.godina_na_putu(s);
    if not zastita.dokumenti_dozvoljeni(p_klijent, array(
           select distinct d.vd from dokument d
           where d.kid = p_klijent::bpchar and d.dokid = any (p_dokids::bpchar[]))) then
        -- the first document he may not see is named, as posting it alone names it
        select min(d.dokid) into x from dokument d
        where d.kid = p_klijent::bpchar and d.dokid = any (p_dokids::bpchar[])
          and not zastita.dokumenti_dozvoljeni(p_klijent, array[d.vd]);
        raise exception 'Dokument % ne postoji.', x;
    end if;
    return query select k.dokid, k.knjizen
                 from zastita.kontiranje_vise_dokumenata(p_klijent, p_dokids) k;
end;
$$;
revoke all on function zastita.kontiranje_vise(regclass, text, text[]) from public;
do $$
begin
    execute pg_catalog.format('grant execute on function zastita.kontiranje_vise(regclass, text, text[]) to %I',
                              current_setting('zpvdb.role'));
end
$$;

create function funkcije.kontiranje_vise(p_klijent text, p_dokids text[])
returns table (dokid text, knjizen bool)
language sql volatile as $$
    select k.dokid, k.knjizen
    from zastita.kontiranje_vise(pg_catalog.to_regclass('dokument'), p_klijent, p_dokids) k;
$$;
