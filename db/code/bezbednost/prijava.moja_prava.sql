-- zpvdb: view prijava.moja_prava
-- The own session's row. Read only: the workstation role may select it and nothing else (a
-- simple view could otherwise write the row it shows). Two more answers let the policies skip
-- the lists: an administrator sees every firm, a group whose kinds' rights make no exception
-- sees every kind or none, and an administrator of such a group sees every row.
create or replace view prijava.moja_prava as
 select s.korisnik,
    s.firme,
    s.vrste_sve,
    s.vrste_izuzete,
    s.sve_firme,
        case
            when (s.vrste_izuzete = '{}'::bpchar[]) then s.vrste_sve
            else null::boolean
        end as sve_vrste,
    (s.sve_firme and (s.vrste_izuzete = '{}'::bpchar[]) and s.vrste_sve) as sve,
    s.mesta_zabranjena,
    s.moduli_zabranjeni
   from prijava.sesija s
  where ((s.pid = pg_backend_pid()) and (s.znak = sha256(convert_to(current_setting('zpv.sesija'::text, true), 'UTF8'::name))));
revoke all on prijava.moja_prava from public;
grant select on prijava.moja_prava to @ULOGA;
grant select on prijava.moja_prava to zpv_akcije;
