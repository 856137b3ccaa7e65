-- zpvdb: needs bezbednost/zastita.uslov_moduli_zabranjeni.sql
-- zpvdb: needs bezbednost/zastita.uslov_svi_moduli.sql
-- zpvdb: needs bezbednost/zastita.modul_uslov.sql
-- zpvdb: needs bezbednost/zastita.primeni.sql
-- zpvdb: needs bezbednost/prijava.moduli_zabranjeni.sql
-- zpvdb: needs bezbednost/prijava.mesta_zabranjena.sql
-- zpvdb: needs bezbednost/prijava.sesija_prava.sql
-- zpvdb: needs radnici/zastita.radnici_arhiva.sql
-- A module the group's menu refuses is refused on the server too: the session row keeps the
-- refused modules beside the firms and places, and each module's tables get a restrictive
-- policy on them. Refused units join the refused places.
alter table prijava.sesija add column moduli_zabranjeni text[] not null default '{}';

-- The tables of each module and the modules that open them (any one of them will do).
create table zastita.pravilo_modul (
    tabela text primary key,
    moduli text[] not null
);
select zastita.samo_vlasniku('zastita.pravilo_modul');

insert into zastita.pravilo_modul (tabela, moduli)
select 'root.' || t, '{ZARADE}'::text[]
  from unnest(array['karnet', 'karnet_dok', 'karnet_dok_stav', 'karnet_dok_dodatak',
                    'karnet_dok_obustave', 'karnet_dok_vreme', 'klijenti_karnet_stav',
                    'klijenti_karnet_dodatak', 'zarade_prihodi', 'zarade_svp',
                    'zarade_praznici']) t
union all
-- the employees and their code books, which the payroll shows as well
select 'root.' || t, '{RADNICI,ZARADE}'
  from unnest(array['radnici_grupe', 'radnici_ident', 'radnici_ugovori', 'zarade_dok',
                    'zarade_dok_tip', 'zarade_obracun', 'zarade_primaoci', 'zarade_olaksice',
                    'zarade_beneficije', 'klijenti_karnet', 'klijenti_koefrm', 'osig_prestanak',
                    'osig_osnov', 'osig_osnov_grupe', 'nac_nacije', 'nac_jezici',
                    'nac_praznici', 'religije_ispovesti']) t
union all
-- the employees' register itself also for the entities' turnover in the ledger and the payment
-- orders
select 'root.radnici', '{RADNICI,ZARADE,GLAVNA.GLAVNAPROMET,PRENIX.EXPVIRMAN}'
union all
select 'root.akcije', '{AKCIJE}'
union all
select 'root.' || t, '{PRENIX.INPDIS}' from unnest(array['inp_dis', 'inp_dis_stav']) t;
delete from zastita.pravilo_modul p where pg_catalog.to_regclass(p.tabela) is null;

-- The employees' accounts in the shared account table, like their photos.
do $$
declare
    u text := '(entitet <> ''R'' or (pg_catalog.left(id, 3) = any (zastita.uslov_firme()) and '
              || zastita.modul_uslov('{RADNICI,ZARADE,PRENIX.EXPVIRMAN}') || '))';
begin
    execute pg_catalog.format('alter policy zastita_radnici on root.tekuci using (%s) with check (%s)', u, u);
end
$$;
select zastita.radnici_arhiva();

-- Headers and ledger rows name their unit.
update zastita.pravilo
   set uslov = uslov || ' and (zastita.uslov_sva_mesta() or not ((kid::text || '
                        'coalesce(oj::text, '''')) = any (zastita.uslov_mesta_zabranjena())))'
 where tabela in ('@SHEMA.dokument', '@SHEMA.gknjiga', '@SHEMA.pdvnalog')
   and uslov not like '%coalesce(oj::text%';
select zastita.primeni();

-- Every open session finds its rights again.
update prijava.sesija s set korisnik = s.korisnik;
