-- zpvdb: function funkcije.prijava_najava(text)
-- The first statement of a login: the attempt is counted as a failure until login() proves the
-- password, and committed with this statement, before anything is checked. The fifth attempt
-- in a row locks the name for five minutes (it is still checked; the next ones are refused).
-- Attempts on one name wait for each other here, so each sees the count of the one before.
create or replace function funkcije.prijava_najava(p_username text)
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set lock_timeout to '5s'
as $function$
declare
    v_ime text := pg_catalog.upper(pg_catalog.btrim(coalesce(p_username, '')));
    p zastita.prijava_pokusaj;
    n int;
    s timestamptz;
begin
    perform zastita.prijava_van_transakcije('Prijava');
    begin
        -- A name's first attempts: the row is made once, the others wait for it.
        insert into zastita.prijava_pokusaj (korisnik, broj, poslednji)
        values (v_ime, 0, pg_catalog.now()) on conflict (korisnik) do nothing;
        select * into p from zastita.prijava_pokusaj x where x.korisnik = v_ime for update;
    exception when lock_not_available then
        raise exception 'Prijava korisnika % trenutno nije moguća: druga sesija drži njegove pokušaje prijave; pokušajte ponovo.',
            v_ime using errcode = '55P03';
    end;
    if p.zakljucan_do > pg_catalog.now() then
        raise exception 'Korisnik % je privremeno zaključan posle % neuspešnih prijava; pokušajte ponovo posle %.',
            v_ime, p.broj, pg_catalog.to_char(p.zakljucan_do, 'HH24:MI')
            using errcode = '28000';
    end if;
    -- A lock that has ended starts the count again.
    n := case when p.zakljucan_do is null then p.broj + 1 else 1 end;
    update zastita.prijava_pokusaj x
       set broj = n, poslednji = pg_catalog.now(),
           zakljucan_do = case when n >= 5 then pg_catalog.now() + interval '5 minutes' end
     where x.korisnik = v_ime;
    select a.backend_start into s
      from pg_catalog.pg_stat_activity a where a.pid = pg_catalog.pg_backend_pid();
    insert into zastita.prijava_najava as x (pid, pocetak, korisnik, karta)
    values (pg_catalog.pg_backend_pid(), s, v_ime, pg_catalog.nextval('zastita.prijava_karta'))
    on conflict (pid) do update
        set pocetak = excluded.pocetak, korisnik = excluded.korisnik, karta = excluded.karta;
end;
$function$;
revoke all on function funkcije.prijava_najava(text) from public;
grant execute on function funkcije.prijava_najava(text) to @ULOGA;
