-- zpvdb: function funkcije.login(text,text)
-- Who is logged in on this connection: login() remembers it, log() answers it. The password is
-- checked only for the attempt funkcije.prijava_najava counted last on this connection, in a
-- statement of its own: its count is committed before the answer is known, and the ticket is
-- spent here by a sequence, which no rollback gives back.
create or replace function funkcije.login(p_username text, p_password text)
 returns setof root.korisnik
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set lock_timeout to '5s'
as $function$
declare
    v_ime text := pg_catalog.upper(pg_catalog.btrim(coalesce(p_username, '')));
    k root.korisnik;
    v_karta bigint;
    v_broj int;
    aktivna bool;
begin
    perform zastita.prijava_van_transakcije('Prijava');
    -- A transaction that has written may hold the attempt's own count, which its rollback undoes.
    if pg_catalog.txid_current_if_assigned() is not null then
        raise exception 'Prijava se ne izvodi unutar otvorene transakcije.' using errcode = '25001';
    end if;
    begin
        v_karta := pg_catalog.currval('zastita.prijava_karta');
    exception when object_not_in_prerequisite_state then
        v_karta := null;
    end;
    if not exists (select 1 from zastita.prijava_najava n
                    where n.pid = pg_catalog.pg_backend_pid() and n.korisnik = v_ime and n.karta = v_karta
                      and n.pocetak = (select a.backend_start from pg_catalog.pg_stat_activity a
                                        where a.pid = pg_catalog.pg_backend_pid())) then
        raise exception 'Prijava korisnika % nije najavljena; pokušajte ponovo.', v_ime
            using errcode = '55000';
    end if;
    perform pg_catalog.nextval('zastita.prijava_karta'); -- one check per counted attempt
    -- Any session may lock a table the login reads (LOCK TABLE needs no login): the login waits
    -- for it a few seconds and says why it cannot go on.
    begin
        -- Every attempt after a failure waits longer: 0.25 s, 0.5 s, 1 s, 2 s.
        select p.broj into v_broj from zastita.prijava_pokusaj p where p.korisnik = v_ime;
        if v_broj > 1 then
            perform pg_catalog.pg_sleep(least(0.25 * 2 ^ (v_broj - 2), 4));
        end if;
        -- A wrong name or password gives no row and never an error (an error would log the
        -- call); a login this connection had ends.
        select * into k from root.korisnik x
         where x.username = v_ime
           and x.password is not null
           and x.password = public.crypt(pg_catalog.upper(pg_catalog.btrim(p_password))::text,
                                         x.password::text);
        if not found then
            -- The name only, never what was typed as the password.
            raise log 'Neuspešna prijava korisnika "%" (%. uzastopna).', v_ime, v_broj;
            if exists (select 1 from prijava.sesija s where s.pid = pg_catalog.pg_backend_pid()) then
                delete from prijava.sesija s where s.pid = pg_catalog.pg_backend_pid();
            end if;
            return;
        end if;
        select g.status into aktivna from root.korisnik_grupa g where g.sifra = k.grupa;
        if k.status is false then
            raise exception 'Korisnik % nije aktivan.', v_ime using errcode = '28000';
        elsif aktivna is false then
            raise exception 'Grupa korisnika % nije aktivna.', v_ime using errcode = '28000';
        end if;
        delete from zastita.prijava_pokusaj x where x.korisnik = v_ime;
        delete from zastita.prijava_najava n where n.pid = pg_catalog.pg_backend_pid();
        delete from prijava.sesija s
         where s.pid = pg_catalog.pg_backend_pid()
            or not exists (select 1 from pg_catalog.pg_stat_activity a where a.pid = s.pid);
        if k.password !~ '^\$2[aby]\$[0-9]{2}\$' or pg_catalog.substr(k.password, 5, 2) < '10' then
            update root.korisnik
               set password = public.crypt(pg_catalog.upper(pg_catalog.btrim(p_password))::text,
                                           public.gen_salt('bf', 10))
             where sifra = k.sifra;
        end if;
        insert into prijava.sesija (pid, pocetak, korisnik)
        select pg_catalog.pg_backend_pid(), a.backend_start, k.sifra
          from pg_catalog.pg_stat_activity a where a.pid = pg_catalog.pg_backend_pid();
        k.password := null; -- the hash never leaves the server
        return next k;
    exception when lock_not_available then
        raise exception 'Prijava korisnika % trenutno nije moguća: druga sesija drži zaključane podatke koje prijava čita (korisnike, grupe i njihova prava, firme, mesta, menije); pokušajte ponovo.',
            v_ime using errcode = '55P03';
    end;
end;
$function$;
