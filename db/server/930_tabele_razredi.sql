-- zpvdb: needs bezbednost/zastita.pisanje_prijava.sql
-- zpvdb: needs bezbednost/zastita.pisanje_redova.sql
-- zpvdb: needs bezbednost/zastita.pravilo_modula.sql
-- zpvdb: needs bezbednost/zastita.pravilo_firme.sql
-- zpvdb: needs bezbednost/zastita.primeni.sql
-- Every table of the program says who writes it. The register is read by the login's guard of
-- every table (zastita.pisanje_prijava) and by the row guard zastita_redovi (a class of some of
-- a table's rows); the rules the policies keep (firms, modules, own rows) are named beside it.
-- razred: vlasnik  the program alone (posting, its definer triggers, the registers' delivery)
--         administrator  an administrator's session (trigger zastita_admin)
--         modul    a user whose group's menu opens one of moduli
--         korisnik the user's own rows (and an administrator's session)
--         dnevnik  a log: the user adds his own rows, reads them, never changes them
--         dokument the documents' rules: firm, kind, place, unit, state (zastita.pravilo)
--         slobodno any logged-in user (razlog says why)
-- redovi: '' the whole table, else the rows the class covers (a condition on the row).
-- politika: the policy that keeps the class where one does (reads included), else ''.
create table zastita.tabela_razred (
    tabela   text not null,
    redovi   text not null default '',
    razred   text not null check (razred in ('vlasnik', 'administrator', 'modul', 'korisnik',
                                             'dnevnik', 'dokument', 'slobodno')),
    moduli   text[],
    politika text not null default '',
    razlog   text not null default '',
    primary key (tabela, redovi, razred)
);
select zastita.samo_vlasniku('zastita.tabela_razred');
-- the guards run as the workstation role
do $$
begin
    execute pg_catalog.format('grant select on zastita.tabela_razred to %I',
                              pg_catalog.current_setting('zpvdb.role'));
end
$$;

-- The employees' deductions (court orders, alimony, loans) go with the employees and the payroll;
-- the transport lines with their firm.
select zastita.pravilo_modula('root.radnici_obustave', '{RADNICI,ZARADE}');
select zastita.pravilo_firme('root.trans_linije', 'klijent');
select zastita.pravilo_firme('root.trans_rute', 'klijent');

insert into zastita.tabela_razred (tabela, redovi, razred, moduli, politika, razlog)
-- The business year's tables.
select '@SHEMA.' || t, '', 'dokument', null::text[], '', ''
  from unnest(array['cpromet', 'dok_info', 'dok_sastav', 'dokument', 'fpromet', 'gknjiga', 'info',
                    'inp_izvod', 'inp_izvod_racun', 'inp_izvod_stav', 'kepu', 'kepu_promena',
                    'kpromet', 'pdvnalog', 'priznanica', 'priznanica_stav', 'rpromet',
                    'rpromet_sb', 'virmani', 'vpromet', 'zpromet', 'kasa_stav']) t
union all
select '@SHEMA.lager', '', 'dokument', null, '',
       'the item''s seven properties per object; the stock figures have no right of the role'
union all
select '@SHEMA.' || t, '', 'vlasnik', null, '', r
  from (values ('cpromet_stanje', 'posting'), ('pk1', 'posting'),
               ('komitenti_saldo', 'the ledger''s definer triggers'),
               ('robno_suma', 'the stock''s definer triggers'),
               ('kasa_dok', 'delivered by the shops'' registers, read by the program'),
               ('kasa_stav_bris', 'delivered by the shops'' registers, read by the program')) x (t, r)
union all
select '@SHEMA.kasa_stav', 'dokid !~ ''^TST[0-9]{9}$''', 'vlasnik', null, '',
       'delivered by the registers; the promotions editor tries its rules on TST<pid> receipts'
union all
-- The shared schemas.
select 'public.avans', '', 'dokument', null, '', 'the advance window''s uses ("I")'
union all
select 'public.avans', 'vrsta = ''R''', 'vlasnik', null, '', 'posting of the advance invoice'
union all
select 'public.godina', '', 'administrator', null, '', ''
union all
select 'public.tts', '', 'dokument', null, '', ''
union all
select 'root.' || t, '', 'dokument', null, '', ''
  from unnest(array['cenovnik', 'etikete', 'inp_scanpal', 'inp_scanpal_stav', 'klijenti_rad_mesta',
                    'klijenti_rad_mesta_oj', 'klijenti_rad_oper', 'kontakti', 'magacini', 'mp',
                    'mp_grupe', 'normativ', 'normativ_link', 'oj', 'tehn', 'tehn_op', 'tehn_op_ui',
                    'trebovanje', 'trans_linije', 'trans_rute', 'arhiva', 'tekuci', 'partneri_uslovi',
                    'partneri_usluge', 'komitenti', 'komitenti_fakture', 'komitenti_obelezje',
                    'komitenti_objekti', 'komitenti_tip', 'komitenti_usluge', 'sredstva',
                    'tavio_reoni', 'tavio_stolovi', 'radnici_obustave', 'akcije', 'inp_dis',
                    'inp_dis_stav', 'radnici', 'radnici_grupe', 'radnici_ugovori', 'karnet',
                    'karnet_dok', 'karnet_dok_dodatak', 'karnet_dok_obustave', 'karnet_dok_stav',
                    'karnet_dok_vreme']) t
union all
select 'root.' || t, '', 'administrator', null, '', ''
  from unnest(array['klijenti', 'klijenti_isplatioc', 'klijenti_karnet', 'klijenti_karnet_dodatak',
                    'klijenti_karnet_stav', 'klijenti_koefrm', 'knjiga_pravilo', 'korisnik',
                    'korisnik_grupa', 'korisnik_grupa_klijent', 'korisnik_grupa_mbroj',
                    'korisnik_grupa_meni', 'korisnik_grupa_oj', 'korisnik_grupa_vd',
                    'korisnik_identitet', 'ktomodel', 'meniji', 'osig_osnov', 'osig_osnov_grupe',
                    'pdvtip', 'pdvvrsta', 'pdvzona', 'postavke', 'qakcije', 'qform', 'qformdef',
                    'qklase', 'qquery', 'ravnik', 'sredstva_stope', 'tarife', 'tarife_stope',
                    'tekuci_tip', 'uredjaj', 'uredjaj_model', 'vd', 'vd_export', 'vd_report',
                    'vd_report_link', 'vd_trigger', 'vd_trigger_link', 'vd_vid', 'zarade_beneficije',
                    'zarade_dok', 'zarade_dok_tip', 'zarade_obracun', 'zarade_olaksice',
                    'zarade_praznici', 'zarade_prihodi', 'zarade_primaoci', 'zarade_svp']) t
union all
select 'root.tekuci', 'entitet in (''I'', ''B'', ''V'')', 'administrator', null, '',
       'accounts of firms, banks and public revenues'
union all
-- The registers a module's menu edits; the documents read them all (names, prices, accounts).
select 'root.' || t, '', 'modul', m, '', ''
  from (values ('partneri', '{PARTNERI}'::text[]), ('partneri_tip', '{PARTNERI}'),
               ('partneri_uslovi', '{PARTNERI}'), ('partneri_usluge', '{PARTNERI}'),
               ('partneri_art_link', '{PARTNERI,PRENIX.INPDIS}'), ('banke', '{BANKE}'),
               ('artikli', '{ARTIKLI}'), ('artikli_bkd', '{ARTIKLI}'), ('artikli_grp', '{ARTIKLI}'),
               ('artikli_inf', '{ARTIKLI}'), ('artikli_jm', '{ARTIKLI}'), ('artikli_lnk', '{ARTIKLI}'),
               ('artikli_lnk_lnk', '{ARTIKLI}'), ('artikli_mod', '{ARTIKLI}'),
               ('artikli_msk', '{ARTIKLI}'), ('artikli_org', '{ARTIKLI}'), ('artikli_pak', '{ARTIKLI}'),
               ('artikli_tip', '{ARTIKLI}'), ('komitenti', '{KOMITENTI}'),
               ('komitenti_fakture', '{KOMITENTI}'), ('komitenti_obelezje', '{KOMITENTI}'),
               ('komitenti_objekti', '{KOMITENTI}'), ('komitenti_tip', '{KOMITENTI}'),
               ('komitenti_usluge', '{KOMITENTI}'), ('sredstva', '{SREDSTVA}'),
               ('sredstva_grupa', '{SREDSTVA}'), ('kurs', '{POSTAVKE}'), ('tavio_reoni', '{TAVIO}'),
               ('tavio_stolovi', '{TAVIO}'), ('grupa_kat', '{TAVIO}'), ('grupa_sif', '{TAVIO}'))
       x (t, m)
union all
select 'root.tekuci', 'entitet = ''P''', 'modul', '{PARTNERI,BANKE}', '', 'partners'' accounts'
union all
select 'root.tekuci', 'entitet = ''R''', 'modul', '{RADNICI,ZARADE,PRENIX.EXPVIRMAN}',
       'zastita_radnici', 'employees'' accounts'
union all
select 'root.arhiva', 'klijent = ''RAD''', 'modul', '{RADNICI,ZARADE}', 'zastita_radnici',
       'employees'' photos'
union all
select 'root.arhiva', 'klijent = ''USR''', 'korisnik', null, 'zastita_korisnik',
       'the users'' photos and signatures'
union all
select 'root.' || t, '', 'dnevnik', null, 'zastita_korisnik', ''
  from unnest(array['korisnik_act_mail', 'korisnik_act_print']) t
union all
-- Module tables the menu hides for reading too (zastita.pravilo_modul).
select p.tabela, '', 'modul', p.moduli, 'zastita_modul', ''
  from zastita.pravilo_modul p
union all
-- Written by any logged-in user, and why.
select 'root.' || t, '', 'slobodno', null, '', r
  from (values ('adr_drzave', 'address code books, kept from the address fields of every register'),
               ('adr_mesta', 'address code books, kept from the address fields of every register'),
               ('adr_mz', 'address code books, kept from the address fields of every register'),
               ('adr_opstine', 'address code books, kept from the address fields of every register'),
               ('adr_poste', 'address code books, kept from the address fields of every register'),
               ('adr_ulice', 'address code books, kept from the address fields of every register'),
               ('dabor', 'code book of several registers'),
               ('entitet', 'code book of several registers'),
               ('grupa', 'groups of several registers (items, assets, employees, shops)'),
               ('klijenti_sifre', 'code book of several registers'),
               ('oj_tip', 'code book of several registers'),
               ('placanja', 'payment terms, chosen and added in documents and partners'),
               ('placanja_valute', 'payment terms, chosen and added in documents and partners'),
               ('prevoz', 'transport kinds, chosen and added in documents and produce purchase'),
               ('qbrwcolor', 'each user''s own colours of the lists'),
               ('rad_mesta', 'code book of several registers'),
               ('rad_mesta_grupe', 'code book of several registers'),
               ('rad_mesta_vrste', 'code book of several registers'),
               ('skole_spreme', 'code book of several registers'),
               ('valute', 'code book of several registers'),
               ('vidovi', 'code book of several registers'),
               ('zanimanja', 'code book of several registers'),
               ('zanimanja_grupe', 'code book of several registers'),
               ('zanimanja_vrste', 'code book of several registers'),
               ('normativ_dok', 'shared norms; a delete with another firm''s links is refused')) x (t, r)
union all
-- Schemas the workstation role has no write right in at all.
select n.nspname || '.' || c.relname, '', 'vlasnik', null, '', 'no right of the role'
  from pg_catalog.pg_class c join pg_catalog.pg_namespace n on n.oid = c.relnamespace
 where c.relkind in ('r', 'p') and n.nspname in ('zastita', 'prijava', 'prijava_kljucevi', 'zpvdb');

-- The users' photos and signatures: the user's own, and an administrator's session (the user
-- dialog); the report definitions print the signature of the user who prints.
create policy zastita_korisnik on root.arhiva as restrictive
    using (klijent <> 'USR' or dokid = zastita.uslov_korisnik()::text or zastita.uslov_sve_firme())
    with check (klijent <> 'USR' or dokid = zastita.uslov_korisnik()::text or zastita.uslov_sve_firme());

-- The mail and print logs: each user adds his own rows and reads them, an administrator's
-- session reads all; nobody changes or deletes a row (the login's guard says so).
alter table root.korisnik_act_mail enable row level security;
alter table root.korisnik_act_print enable row level security;
create policy zastita_korisnik on root.korisnik_act_mail for select
    using (korisnik = zastita.uslov_korisnik() or zastita.uslov_sve_firme());
create policy zastita_unos on root.korisnik_act_mail for insert
    with check (korisnik = zastita.uslov_korisnik());
create policy zastita_korisnik on root.korisnik_act_print for select
    using (korisnik = zastita.uslov_korisnik() or zastita.uslov_sve_firme());
create policy zastita_unos on root.korisnik_act_print for insert
    with check (korisnik = zastita.uslov_korisnik());
