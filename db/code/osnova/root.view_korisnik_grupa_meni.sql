-- zpvdb: view root.view_korisnik_grupa_meni
-- The visible menu with the user's forbidden rows read once per statement: the login builds
-- the whole menu from this view, and a check per row looked the session up once per row. A
-- group without any menu right yet (a new one) sees no top menu that leads to the users' and
-- groups' windows until the administrator gives it its menu.
create or replace view root.view_korisnik_grupa_meni with (security_invoker=true) as
 with recursive nova_grupa as (
         select k.grupa
           from root.korisnik k
          where ((k.sifra = ( select funkcije.log() as log)) and (k.grupa <> '001'::bpchar) and (not (exists ( select 1
                   from root.korisnik_grupa_meni r
                  where (r.grupa = k.grupa)))))
        ), administracija as (
         select m.sifra,
            m.pripada
           from root.meniji m
          where ((m.lib = 'BEZBEDNOST'::bpchar) and (exists ( select 1
                   from nova_grupa)))
        union
         select p.sifra,
            p.pripada
           from (root.meniji p
             join administracija a on ((p.sifra = a.pripada)))
        ), zabranjeni as (
         select r.meni
           from (root.korisnik_grupa_meni r
             join root.korisnik k on ((k.grupa = r.grupa)))
          where ((k.sifra = ( select funkcije.log() as log)) and (r.status = false))
        union all
         select a.sifra
           from administracija a
          where (a.pripada = 0)
        ), vidljivi as (
         select m.sifra,
            m.naziv,
            m.pripada,
            m.poredak,
            m.tip,
            m.lib,
            m.interfejs,
            m.plista,
            m.status,
            m.stara
           from root.meniji m
          where ((m.pripada = 0) and (m.sifra <> 0) and coalesce(m.status, false) and (not (exists ( select 1
                   from zabranjeni z
                  where (z.meni = m.sifra)))))
        union all
         select m.sifra,
            m.naziv,
            m.pripada,
            m.poredak,
            m.tip,
            m.lib,
            m.interfejs,
            m.plista,
            m.status,
            m.stara
           from (root.meniji m
             join vidljivi v on ((m.pripada = v.sifra)))
          where (coalesce(m.status, false) and (not (exists ( select 1
                   from zabranjeni z
                  where (z.meni = m.sifra)))))
        )
 select vidljivi.sifra,
    vidljivi.naziv,
    vidljivi.pripada,
    vidljivi.poredak,
    vidljivi.tip,
    vidljivi.lib,
    vidljivi.interfejs,
    vidljivi.plista,
    vidljivi.status,
    vidljivi.stara
   from vidljivi;
revoke all on root.view_korisnik_grupa_meni from public;
grant insert, select, update, delete on root.view_korisnik_grupa_meni to @ULOGA;
